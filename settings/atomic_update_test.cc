#include "settings/atomic_update.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;

using test_support::ReadText;

constexpr FileKind kText{"text file", kMebibyte};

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

    EXPECT_TRUE(UpdateFileAtomically(link.string(), kText, Append("B=2\n")));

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
  EXPECT_TRUE(UpdateFileAtomically(kept, kText, Append("A=1\n")));
  EXPECT_EQ(fs::status(kept).permissions(), mode);

  const mode_t saved = ::umask(027);
  EXPECT_TRUE(UpdateFileAtomically((dir.path() / "New.INI").string(), kText, Append("A=1\n")));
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
      return !UpdateFileAtomically(path, kText, Append("A=1\n"));
    }));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadText(path), old_text);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "a temporary file was left behind";
    fs::remove(path);
  }
}

TEST(AtomicUpdateTest, WhatIsNoRegularFileIsLeftAsItIs) {
  // Reading a named pipe would wait for a writer, reading /dev/zero would
  // never end, and replacing either would take it away.
  const test_support::TempDir dir;
  const fs::path fifo = dir.path() / "pipe.INI";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path() / "zero.INI");
  const std::string huge = dir.WriteFile("huge.INI", "");
  ASSERT_EQ(::truncate(huge.c_str(), off_t{5} << 30), 0);
  for (const fs::path& path : {fifo, dir.path() / "zero.INI", fs::path(huge), dir.path()}) {
    EXPECT_FALSE(UpdateFileAtomically(path.string(), kText, Append("A=1\n"))) << path;
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(fs::file_size(huge), uintmax_t{5} << 30);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

using test_support::NamesIn;

/// Sets the time stamp of `path` an hour back, as a file written before this
/// process started.
void MakeOld(const fs::path& path) { ASSERT_TRUE(test_support::SetWrittenHoursAgo(path, 1)); }

TEST(AtomicUpdateTest, AWriterKilledInTheMiddleLeavesTheOldFileAndTheNextWriteCleansUp) {
  const test_support::TempDir dir;
  const std::string path = dir.WriteFile("out.INI", "[Weights]\nA=1\n");
  const std::string big(64 << 20, 'x');  // long enough to be caught writing
  const pid_t writer = test_support::StartChild([&] {
    return UpdateFileAtomically(path, kText, [&](std::optional<std::string>) { return big; }) ? 0 : 1;
  });
  // Killed as soon as its temporary is there, at some point of its writing.
  while (NamesIn(dir.path()).size() < 2 && ::waitpid(writer, nullptr, WNOHANG) == 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  ::kill(writer, SIGKILL);
  test_support::WaitForChild(writer);
  const std::vector<std::string> after_kill = NamesIn(dir.path());
  const std::string old_or_new = ReadText(path);
  EXPECT_TRUE(old_or_new == "[Weights]\nA=1\n" || old_or_new == big);
  if (after_kill.size() < 2) GTEST_SKIP() << "the writer finished before it could be killed";
  ASSERT_TRUE(after_kill[1].starts_with("out.INI.tmp")) << after_kill[1];

  // A temporary newer than this process may be a writer's at work: kept.
  const fs::path fresh = dir.path() / "out.INI.tmp12345";
  std::ofstream(fresh) << "a writer at work";
  // Not of this file, or not a temporary's name: kept however old.
  const fs::path others[] = {dir.path() / "other.INI.tmp1", dir.path() / "out.INI.tmp1x"};
  for (const fs::path& other : others) {
    std::ofstream(other) << "keep";
    MakeOld(other);
  }
  MakeOld(dir.path() / after_kill[1]);
  EXPECT_TRUE(UpdateFileAtomically(path, kText, Append("B=2\n")));
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"other.INI.tmp1", "out.INI", "out.INI.tmp12345",
                                                           "out.INI.tmp1x"}));
}

}  // namespace
}  // namespace quenvar
