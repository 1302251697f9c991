// Settings files no one would write by hand: garbage, huge values, huge
// numbers of sections, and folders and files the program may not write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "settings/settings_file.h"
#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using test_support::ReadText;
using test_support::RunWithoutRoot;

// The caller fixes the seed and the standard defines the output of std::mt19937 exactly, so a
// failing case repeats with the same bytes.
std::string RandomBytes(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Each section carries its own index as RightLength. With Weights added last as 4, a reader that
// ignored the headers would return the 0 of Section0 instead.
std::string ManySections(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "[Section" + std::to_string(i) + "]\nRightLength=" + std::to_string(i) + "\n";
  }
  return text;
}

struct HostileCase {
  const char* name;
  std::string text;
  int32_t right_length;   // as read, from a default of 10
  int32_t minimum_score;  // as read, from a default of 35
};

TEST(HostileSettingsTest, AnyTextReadsWritesAndReadsBackWithoutLosingALine) {
  // 2 << 20 is 2097152 digits, below the 4 MiB of kSettingsFile. As a value it is cut to 2047
  // sevens, still too large for 32 bits, so RightLength stays 10.
  const std::string two_megabytes(2 << 20, '7');
  const HostileCase cases[] = {
      {"random bytes", RandomBytes(64 << 10, 1), 10, 35},
      {"every byte value", [] {
         std::string all;
         // The counter is an int because a char could never reach 256. In the doubled text '['
         // never comes first on a line, so no section opens and both defaults stay.
         for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
         return all + all;
       }(), 10, 35},
      {"garbage around the section",
       RandomBytes(4096, 2) + "\n[Weights]\nRightLength=3\n" + RandomBytes(4096, 3), 3, 35},
      {"2 MB value, then a key", "[Weights]\nRightLength=" + two_megabytes + "\nMinimumScore=1\n", 10, 1},
      {"2 MB key name", "[Weights]\n" + two_megabytes + "=1\nMinimumScore=2\n", 10, 2},
      {"2 MB section name", "[" + two_megabytes + "]\nRightLength=1\n[Weights]\nMinimumScore=3\n", 10, 3},
      {"ten thousand sections, Weights last", ManySections(10000) + "[Weights]\nRightLength=4\n", 4, 35},
      {"ten thousand Weights sections",
       [] {
         std::string text;
         // The first key counts across sections of one name, so the row expects 0 from the first
         // round, not 9999.
         for (int i = 0; i < 10000; ++i) text += "[Weights]\nMinimumScore=" + std::to_string(i) + "\n";
         return text;
       }(), 10, 0},
      {"duplicate keys, the first counts", "[Weights]\nRightLength=5\nRightLength=6\nrightlength=7\n", 5, 35},
      {"missing section", "[Other]\nRightLength=1\nMinimumScore=1\n", 10, 35},
      {"NUL and lone CR", std::string("[Weights]\rRightLength=8\r\0\rMinimumScore=9", 40), 8, 9},
      {"a header without ']' swallows no line", "[Weights\nRightLength=2\n[x\nMinimumScore=4\n", 2, 35},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir folder;
    const std::string path = folder.WriteFile("QuenvarDemo.INI", c.text);
    const SettingsFile file(path);
    WeightSet weights = file.ReadWeights(WeightSet{});
    WeightSet expected;
    expected.RightLength = c.right_length;
    expected.MinimumScore = c.minimum_score;
    EXPECT_EQ(weights, expected);

    // The lowest int32_t has the longest decimal text, -2147483648. It is built by subtraction
    // because 2147483648 alone does not fit an int.
    weights.WrongLetter = -2147483647 - 1;
    ASSERT_NO_THROW(file.WriteWeights(weights));
    // These three start at 0, so a weight the write had dropped would show: the first row needs 10
    // and 35 back from the file.
    EXPECT_EQ(file.ReadWeights({.RightLength = 0, .MinimumScore = 0, .WrongLetter = 0}), weights);
    // The write touches the Weights section or appends it: everything
    // before it stays byte for byte, keys named like weights included.
    const std::string before_weights = c.text.substr(0, c.text.find("[Weights"));
    // Where the text has no such header, find returns npos and substr keeps all of it, so the
    // whole old file must begin the new one.
    EXPECT_TRUE(ReadText(path).starts_with(before_weights));
  }
}

/// True when writing `path` throws "Unable to write to PATH".
bool WriteFailsWithTheMessage(const std::string& path) {
  try {
    SettingsFile(path).WriteWeights(WeightSet{.RightLength = 99});
  } catch (const SettingsWriteError& error) {
    return std::string(error.what()) == "Unable to write to " + path;
  }
  // Reached when the write succeeds; an exception of another type is not caught here.
  return false;
}

// Root is not held back by permission bits, hence the child process. On POSIX a writable folder is
// enough to replace a read-only file by renaming, so the first case shows that the file's own
// permission counts too.
TEST(HostileSettingsTest, ReadOnlyFileOrFolderFailsTheWriteAndKeepsTheOldBytes) {
  const std::string old_text = "; mine\r\n[Weights]\r\nRightLength=$1F\r\n[Other]\r\nKey=Value";
  const struct {
    const char* name;
    fs::perms file;
    fs::perms folder;
  } cases[] = {
      {"read-only file in a writable folder", fs::perms::owner_read | fs::perms::group_read |
                                                  fs::perms::others_read,
       fs::perms::all},
      {"writable file in a read-only folder", fs::perms::all,
       fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir scratch;
    const fs::path folder = scratch.path() / "program";
    fs::create_directory(folder);
    const fs::path ini = folder / "QuenvarDemo.INI";
    // Binary mode keeps each CR LF as written. The temporary stream closes at the end of this
    // statement, before the permissions below could stop it from opening the file.
    std::ofstream(ini, std::ios::binary) << old_text;
    fs::permissions(ini, c.file);
    fs::permissions(scratch.path(), fs::perms::all);  // the child must get in
    fs::permissions(folder, c.folder);

    EXPECT_TRUE(RunWithoutRoot([&] { return WriteFailsWithTheMessage(ini.string()); }));
    EXPECT_EQ(SettingsFile(ini.string()).ReadWeights(WeightSet{}).RightLength, 31)
        << "reading still works";

    // Deleting a file needs write permission on its folder, which the second case took away.
    fs::permissions(folder, fs::perms::all);
    EXPECT_EQ(ReadText(ini), old_text);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "a temporary file was left behind";
  }
}

}  // namespace
}  // namespace quenvar
