/*
 * Tests how a file that cannot be read becomes a message to the user: the reason found by looking
 * at the path, the line built from the reader's exception, the notice that carries it, and the
 * board that decides whether it is shown. The files are real ones in a temporary folder, while the
 * exceptions are built by hand, so no read has to fail. The board is tested apart from files, with
 * made-up notices.
 */
#include "lsp/file_notices.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <exception>
#include <filesystem>
#include <new>
#include <stdexcept>

#include "engine/file_bytes.h"
#include "testing/temp_dir.h"

namespace quenvar::lsp {
namespace {

using test_support::TempDir;

TEST(FileNoticesTest, SaysWhyAFileCannotBeRead) {
  TempDir dir;
  const std::string file = dir.WriteFile("words.txt", "word\n");
  const std::string fifo = (dir.path() / "fifo").string();
  // A pipe exists and is no folder, so it reaches the reason left for other kinds of file. Without
  // it the path would merely be missing, hence the ASSERT.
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
  const Notice words = WordListNotice(FileProblem("Quenvar's word list", missing, FileOpenError(missing)));
  EXPECT_EQ(words.type, NoticeType::kError);
  // Only the path with its reason is matched, and below it the quoted setting, so the wording
  // around them may change.
  EXPECT_NE(words.text.find(missing + " does not exist"), std::string::npos) << words.text;
  EXPECT_NE(words.text.find("\"wordList\""), std::string::npos) << words.text;
  const Notice weights = WeightsNotice(FileProblem("Quenvar's weights file", missing, FileOpenError(missing)));
  EXPECT_EQ(weights.type, NoticeType::kWarning);
  EXPECT_NE(weights.text.find("\"weights\""), std::string::npos) << weights.text;
  EXPECT_EQ(ProjectSettingsNotice("x").type, NoticeType::kWarning);
  EXPECT_EQ(AcceptedWordsNotice("x").type, NoticeType::kWarning);
}

TEST(FileNoticesTest, AProblemNamesTheFileAndWhyWhateverTheReaderMet) {
  TempDir dir;
  const std::string missing = (dir.path() / "gone.txt").string();
  const std::string file = dir.WriteFile("words.txt", "word\n");
  const struct {
    const char* what;
    std::string path;
    std::exception_ptr error;
    std::string problem;
  } cases[] = {
      // Refused once open: the reader's own message, which names the file.
      {"refused", file, std::make_exception_ptr(FileOpenError(file, "it is a named pipe, not a regular file")),
       "Cannot open file " + file + ": it is a named pipe, not a regular file"},
      // It would not open: why, as looking at it tells.
      {"missing", missing, std::make_exception_ptr(FileOpenError(missing)), "The list " + missing + " does not exist"},
      {"out of memory", file, std::make_exception_ptr(std::bad_alloc()), "Cannot read file " + file + ": out of memory"},
      {"other", file, std::make_exception_ptr(std::runtime_error("broken")), "Cannot read file " + file + ": broken"},
  };
  for (const auto& c : cases) {
    try {
      // Rethrowing and catching by reference keeps the exception's own type, which a copy into
      // std::exception would lose; the table can thus hold several types in one field.
      std::rethrow_exception(c.error);
    } catch (const std::exception& error) {
      EXPECT_EQ(FileProblem("The list", c.path, error), c.problem) << c.what;
    }
  }
}

TEST(FileNoticesTest, ANoticeIsShownOnceWhileItsProblemLasts) {
  NoticeBoard board;
  const Notice gone{NoticeType::kError, "gone"};
  const Notice other{NoticeType::kError, "other"};
  EXPECT_EQ(board.Update("words", gone), gone);
  EXPECT_EQ(board.Update("words", gone), std::nullopt);
  EXPECT_EQ(board.Update("weights", gone), gone);  // another problem
  EXPECT_EQ(board.Update("words", other), other);  // changed: told again
  // No notice means the problem under this key is gone. The board forgets it, so the same notice
  // counts as new in the next call; without this step that call would give nullopt.
  EXPECT_EQ(board.Update("words", std::nullopt), std::nullopt);
  EXPECT_EQ(board.Update("words", other), other);  // back after it was mended
}

}  // namespace
}  // namespace quenvar::lsp
