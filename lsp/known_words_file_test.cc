#include "lsp/known_words_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace quenvar::lsp {
namespace {

using test_support::ReadText;
using test_support::TempDir;

TEST(KnownWordsFileTest, ParsesOneWordALine) {
  using Words = std::unordered_set<std::string>;
  const std::pair<std::string, Words> cases[] = {
      {"# comment\n  Quenvar \r\n\nsmple\n", {"QUENVAR", "SMPLE"}},
      // A lone CR ends a line as in every word file: one old Mac editor's
      // file is three words, not one.
      {"one\rtwo\rthree", {"ONE", "TWO", "THREE"}},
      {"one\n\rtwo\r\n#three\r", {"ONE", "TWO"}},
      {std::string("one\ntwo\0three\n", 14), {"ONE", "TWO"}},  // nothing after a NUL counts
  };
  for (const auto& [text, words] : cases) EXPECT_EQ(ParseWordsText(text), words) << text;
}

TEST(KnownWordsFileTest, AddingKeepsOtherLinesAndTheirOrder) {
  const std::pair<std::optional<std::string>, std::string> cases[] = {
      {std::nullopt, "smple\n"},
      {"", "smple\n"},
      {"zeta\n# mine\nalpha", "zeta\n# mine\nalpha\nsmple\n"},
      {"zeta\nSMPLE\nalpha\n", "zeta\nSMPLE\nalpha\n"},  // already there
      {"zeta\rsmple\ralpha", "zeta\rsmple\ralpha"},        // already there, CR alone
      {"zeta\r\nalpha", "zeta\r\nalpha\r\nsmple\r\n"},   // the file's own line end
      {"zeta\ralpha\r", "zeta\ralpha\rsmple\r"},
  };
  for (const auto& [old_text, expected] : cases) EXPECT_EQ(WithWordAdded(old_text, "smple"), expected);
}

TEST(KnownWordsFileTest, AddsToAFileInFoldersThatDoNotExistYet) {
  TempDir dir;
  const std::string path = (dir.path() / "a" / "b" / "words").string();
  ASSERT_EQ(AddWordToFile(path, "frst"), "");
  ASSERT_EQ(AddWordToFile(path, "scnd"), "");
  ASSERT_EQ(AddWordToFile(path, "FRST"), "");
  EXPECT_EQ(ReadText(path), "frst\nscnd\n");
  EXPECT_NE(AddWordToFile("", "x"), "");
}

TEST(KnownWordsFileTest, SeesChangesMadeOutside) {
  TempDir dir;
  KnownWordsFile file;
  file.SetPath((dir.path() / "words").string());
  EXPECT_FALSE(file.Refresh());  // missing, and nothing known
  EXPECT_FALSE(file.Contains("ONE"));
  dir.WriteFile("words", "one\n");
  EXPECT_TRUE(file.Refresh());
  EXPECT_TRUE(file.Contains("ONE"));
  EXPECT_FALSE(file.Refresh());
  dir.WriteFile("words", "one\ntwo\n");  // the size changes even within one time stamp tick
  EXPECT_TRUE(file.Refresh());
  EXPECT_TRUE(file.Contains("TWO"));
  std::filesystem::remove(dir.path() / "words");
  EXPECT_TRUE(file.Refresh());
  EXPECT_FALSE(file.Contains("ONE"));
  EXPECT_FALSE(file.Problem());
}

TEST(KnownWordsFileTest, AFileThatIsNoFileIsRefusedOnceWithItsName) {
  // A repository may hold a named pipe, a link to a device or a huge sparse
  // file where its word file belongs: refused at once, never waited on.
  TempDir dir;
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string sparse = dir.WriteFile("sparse", "");
  ASSERT_EQ(::truncate(sparse.c_str(), off_t{5} << 30), 0);
  std::filesystem::create_symlink("/dev/zero", dir.path() / "zero");
  for (const std::string name : {"fifo", "sparse", "zero"}) {
    const std::string path = (dir.path() / name).string();
    KnownWordsFile file;
    file.SetPath(path);
    EXPECT_TRUE(file.Refresh());
    ASSERT_TRUE(file.Problem()) << name;
    EXPECT_EQ(file.Problem()->type, NoticeType::kWarning);
    EXPECT_TRUE(file.Problem()->text.starts_with("Cannot open file " + path + ": ")) << file.Problem()->text;
    EXPECT_FALSE(file.Refresh());  // not read again until the file changes
    EXPECT_TRUE(file.Problem());
  }
}

/// The project's word file, added to by AddWordToProject, and what it says.
struct ProjectAdd {
  TempDir workspace;
  std::filesystem::path words = workspace.path() / "project" / kProjectWordsName;
  std::filesystem::path outside = workspace.path() / "outside";

  ProjectAdd() {
    std::filesystem::create_directories(words.parent_path());
    std::filesystem::create_directories(outside);
  }
  std::string Add(std::string_view word) const { return AddWordToProject(words.parent_path().string(), word); }
};

TEST(KnownWordsFileTest, AProjectWordFileIsNeverWrittenThroughALinkThatLeadsOut) {
  const struct {
    const char* name;
    std::string target;  // as stored in the link, from the project's folder
  } cases[] = {
      {"to a file outside", "../outside/bashrc"},
      {"absolute, to a file outside", "/OUTSIDE/bashrc"},
      {"dangling, outside", "../outside/made-up"},
      {"through a folder link", "linked/bashrc"},  // "linked" leads outside
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProjectAdd project;
    const std::string bashrc_text = "alias ls='ls -F'\n";
    std::ofstream(project.outside / "bashrc") << bashrc_text;
    std::filesystem::create_directory_symlink(project.outside, project.words.parent_path() / "linked");
    std::string target = c.target;
    if (target.starts_with("/OUTSIDE")) target = project.outside.string() + target.substr(8);
    std::filesystem::create_symlink(target, project.words);

    const std::string problem = project.Add("smple");
    EXPECT_NE(problem.find("leads out of"), std::string::npos) << problem;
    EXPECT_EQ(ReadText(project.outside / "bashrc"), bashrc_text);
    EXPECT_FALSE(std::filesystem::exists(project.outside / "made-up"));
    EXPECT_EQ(std::filesystem::read_symlink(project.words), target);
  }
}

TEST(KnownWordsFileTest, ALinkThatStaysInsideTheProjectIsFollowed) {
  for (const bool dangling : {false, true}) {
    const ProjectAdd project;
    const std::filesystem::path real = project.words.parent_path() / "docs" / "words.txt";
    std::filesystem::create_directories(real.parent_path());
    if (!dangling) std::ofstream(real) << "zeta\n";
    std::filesystem::create_symlink("docs/../docs/words.txt", project.words);
    EXPECT_EQ(project.Add("smple"), "");
    EXPECT_EQ(ReadText(real), dangling ? "smple\n" : "zeta\nsmple\n");
    EXPECT_TRUE(std::filesystem::is_symlink(project.words));
  }
}

TEST(KnownWordsFileTest, AProjectWordFileKeepsItsOwnerItsModeAndItsOneName) {
  const ProjectAdd project;
  std::ofstream(project.words) << "zeta\n";
  std::filesystem::permissions(project.words, std::filesystem::perms(0640));
  EXPECT_EQ(project.Add("smple"), "");
  struct stat info {};
  ASSERT_EQ(::stat(project.words.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  // A second name for the file: replacing it would leave the other name
  // with the old words, so it is not replaced.
  std::filesystem::create_hard_link(project.words, project.outside / "other-name");
  EXPECT_NE(project.Add("alpha").find("hard links"), std::string::npos);
  EXPECT_EQ(ReadText(project.outside / "other-name"), "zeta\nsmple\n");
  std::filesystem::remove(project.outside / "other-name");

  if (::geteuid() == 0) {
    // A server run as root keeps the user's file the user's.
    ASSERT_EQ(::chown(project.words.c_str(), 65534, 65534), 0);
    EXPECT_EQ(project.Add("alpha"), "");
    ASSERT_EQ(::stat(project.words.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534u);
    EXPECT_EQ(ReadText(project.words), "zeta\nsmple\nalpha\n");
    // And a user may not take over a file of root's that anyone may write.
    ASSERT_EQ(::chown(project.words.c_str(), 0, 0), 0);
    std::filesystem::permissions(project.words, std::filesystem::perms(0666));
    std::filesystem::permissions(project.words.parent_path(), std::filesystem::perms(0777));
    std::filesystem::permissions(project.workspace.path(), std::filesystem::perms(0755));
    EXPECT_TRUE(test_support::RunWithoutRoot([&] { return project.Add("beta").find("another user") != std::string::npos; }));
    EXPECT_EQ(ReadText(project.words), "zeta\nsmple\nalpha\n");
  }
}

TEST(KnownWordsFileTest, AMissingWorkspaceFolderIsNeverCreated) {
  // "file:///C:/Users/x" read on Linux names /C:/Users/x.
  TempDir dir;
  const std::string root = (dir.path() / "C:" / "Users" / "x").string();
  EXPECT_NE(AddWordToProject(root, "smple"), "");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "C:"));
}

TEST(KnownWordsFileTest, WritersAtTheSameTimeKeepEveryWord) {
  // Each child adds its own words as fast as it can: without turns, two
  // read the same old text and the later rename drops the other's word.
  for (const int writers : {2, 8}) {
    const ProjectAdd project;
    constexpr int kWordsEach = 40;
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
      children.push_back(test_support::StartChild([&] {
        for (int i = 0; i < kWordsEach; ++i) {
          const std::string word = std::to_string(writer) + "x" + std::to_string(i);
          if (!project.Add(word).empty()) return 1;
        }
        return 0;
      }));
    }
    for (const pid_t child : children) EXPECT_TRUE(test_support::WaitForChild(child).Exited(0));
    const std::unordered_set<std::string> words = ParseWordsText(ReadText(project.words));
    EXPECT_EQ(words.size(), static_cast<size_t>(writers * kWordsEach)) << writers << " writers";
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(project.words.parent_path())) ++files;
    EXPECT_EQ(files, 1u) << "a temporary was left behind";
  }
}

}  // namespace
}  // namespace quenvar::lsp
