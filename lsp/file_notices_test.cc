#include "lsp/file_notices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "testing/temp_dir.h"

namespace quenvar::lsp {
namespace {

using test_support::TempDir;

TEST(FileNoticesTest, SaysWhyAFileCannotBeRead) {
  TempDir dir;
  const std::string file = dir.WriteFile("words.txt", "word\n");
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(UnreadableReason(file), std::nullopt);
  EXPECT_EQ(UnreadableReason((dir.path() / "none").string()), "does not exist");
  EXPECT_EQ(UnreadableReason(dir.path().string()), "is a folder");
  EXPECT_EQ(UnreadableReason(fifo), "is not a regular file");
  EXPECT_EQ(UnreadableReason(""), "is not set");
}

TEST(FileNoticesTest, EachNoticeNamesTheFileAndTheSettingToChange) {
  TempDir dir;
  const std::string missing = (dir.path() / "gone.txt").string();
  const auto words = WordListNotice(missing);
  ASSERT_TRUE(words.has_value());
  EXPECT_EQ(words->type, NoticeType::kError);
  EXPECT_NE(words->text.find(missing + " does not exist"), std::string::npos) << words->text;
  EXPECT_NE(words->text.find("\"wordList\""), std::string::npos) << words->text;
  const auto weights = WeightsNotice(missing);
  ASSERT_TRUE(weights.has_value());
  EXPECT_EQ(weights->type, NoticeType::kWarning);
  EXPECT_NE(weights->text.find("\"weights\""), std::string::npos) << weights->text;
  EXPECT_EQ(WeightsNotice(""), std::nullopt);  // none named: the built-in weights, rightly
  EXPECT_EQ(WordListNotice(dir.WriteFile("w.txt", "a\n")), std::nullopt);
}

TEST(FileNoticesTest, ANoticeIsShownOnceWhileItsProblemLasts) {
  NoticeBoard board;
  const Notice gone{NoticeType::kError, "gone"};
  const Notice other{NoticeType::kError, "other"};
  EXPECT_EQ(board.Update("words", gone), gone);
  EXPECT_EQ(board.Update("words", gone), std::nullopt);
  EXPECT_EQ(board.Update("weights", gone), gone);  // another problem
  EXPECT_EQ(board.Update("words", other), other);  // changed: told again
  EXPECT_EQ(board.Update("words", std::nullopt), std::nullopt);
  EXPECT_EQ(board.Update("words", other), other);  // back after it was mended
}

}  // namespace
}  // namespace quenvar::lsp
