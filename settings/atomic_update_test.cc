#include "settings/atomic_update.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;

using test_support::ReadText;

/// An edit that appends `line` to the old text, or starts a new one with it.
FileEdit Append(std::string line) {
  return [line](std::optional<std::string> old_text) { return old_text.value_or("(new)\n") + line; };
}

TEST(AtomicUpdateTest, SymbolicLinkStaysALinkAndItsTargetIsUpdated) {
  const test_support::TempDir dir;
  const fs::path link = dir.path() / "QuenvarDemo.INI";
  fs::create_directory(dir.path() / "real");
  const struct {
    fs::path link_target;  // as stored in the link
    fs::path target;       // the file it names
    std::string updated;   // the target's text afterwards
  } cases[] = {
      {"real/Quenvar.INI", dir.path() / "real" / "Quenvar.INI", "[Other]\nA=1\nB=2\n"},
      {dir.path() / "real" / "Absolute.INI", dir.path() / "real" / "Absolute.INI",
       "[Other]\nA=1\nB=2\n"},
      {"real/Dangling.INI", dir.path() / "real" / "Dangling.INI", "(new)\nB=2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link_target.string());
    if (c.target.filename() != "Dangling.INI") std::ofstream(c.target) << "[Other]\nA=1\n";
    fs::create_symlink(c.link_target, link);

    EXPECT_TRUE(UpdateFileAtomically(link.string(), Append("B=2\n")));

    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), c.link_target);
    EXPECT_EQ(ReadText(c.target), c.updated);
    fs::remove(link);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "real"), fs::directory_iterator()), 3);
}

TEST(AtomicUpdateTest, PermissionBitsAreKeptAndANewFileFollowsTheUmask) {
  const test_support::TempDir dir;
  const std::string kept = dir.WriteFile("Kept.INI", "[Weights]\n");
  const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                         fs::perms::others_write;
  fs::permissions(kept, mode);
  EXPECT_TRUE(UpdateFileAtomically(kept, Append("A=1\n")));
  EXPECT_EQ(fs::status(kept).permissions(), mode);

  const mode_t saved = ::umask(027);
  EXPECT_TRUE(UpdateFileAtomically((dir.path() / "New.INI").string(), Append("A=1\n")));
  ::umask(saved);
  EXPECT_EQ(fs::status(dir.path() / "New.INI").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(AtomicUpdateTest, FileWithoutPermissionIsNeitherReplacedNorEmptied) {
  // The folder lets anyone replace the file: only the file's own bits stop it.
  const test_support::TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  const std::string old_text = "[Weights]\nRightLength=7\n";
  const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms write_only =
      fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  for (const fs::perms mode : {read_only, write_only}) {
    SCOPED_TRACE(mode == read_only ? "read only" : "write only");
    const std::string path = dir.WriteFile("QuenvarDemo.INI", old_text);
    fs::permissions(path, mode);
    EXPECT_TRUE(test_support::RunWithoutRoot([&] {
      return !UpdateFileAtomically(path, Append("A=1\n"));
    }));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadText(path), old_text);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "a temporary file was left behind";
    fs::remove(path);
  }
}

}  // namespace
}  // namespace quenvar
