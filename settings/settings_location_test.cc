/*
 * Checks how the settings path is derived from an executable's path, how the running executable is
 * found, and which of two places holds the settings. Path rules are tested as tables of input and
 * expected text. Replaced or removed programs are tested by running copies of a probe, and
 * permission rules in a child without root, because root passes most permission checks. The last
 * test follows the choice between the user's file and the starting file through the states a path
 * can be in.
 */
#include "settings/settings_location.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "testing/child_process.h"
#include "testing/program_run.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

// The last '.', '/' or ':' decides, and only a dot starts an extension. In "/my.tools/QuenvarDemo"
// the slash comes last, so the folder's dot is left alone; "/a/.hidden" counts as all extension
// and becomes "/a/.INI".
TEST(SettingsPathTest, IniTakesThePlaceOfTheExtension) {
  const struct {
    const char* executable;
    const char* settings;
  } cases[] = {
      {"/opt/q/QuenvarDemo", "/opt/q/QuenvarDemo.INI"},
      {"/opt/q/QuenvarDemo.exe", "/opt/q/QuenvarDemo.INI"},
      {"/a/Demo.Beta.bin", "/a/Demo.Beta.INI"},
      {"/my.tools/QuenvarDemo", "/my.tools/QuenvarDemo.INI"},
      {"/a/Demo.ini", "/a/Demo.INI"},
      {"/a/Demo.", "/a/Demo.INI"},
      {"/a/.hidden", "/a/.INI"},
      {"c:QuenvarDemo", "c:QuenvarDemo.INI"},
      {"QuenvarDemo", "QuenvarDemo.INI"},
      {"", ".INI"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SettingsPathFor(c.executable), c.settings) << c.executable;
  }
}

TEST(SettingsPathTest, ExecutablePathIsThisTestProgram) {
  const std::string path = ExecutablePath();
  EXPECT_TRUE(path.starts_with('/')) << path;
  // The name of the test binary itself: renaming that build target means changing it here.
  EXPECT_EQ(fs::path(path).filename(), "settings_tests");
}

/// What the probe, copied to `copy`, prints when run from there with `mode`.
std::string RunProbeCopy(const fs::path& copy, const std::string& mode) {
  // A copy is used because some modes replace or remove the running file, which must not happen to
  // the built probe.
  fs::copy_file(QUENVAR_EXECUTABLE_PATH_PROBE, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all);
  const test_support::ProgramResult result =
      test_support::RunProgram(copy.string(), {mode}, "", copy.parent_path().string());
  // On failure the status is added to the output, so the caller's comparison fails and shows it.
  return result.exit_status == 0 ? result.out
                                 : result.out + "exit status " + std::to_string(result.exit_status);
}

// The output must be the copy's path and its settings path, one on each line, whatever the mode
// did to the file. For "QuenvarDemo (deleted)" replaced, the kernel's link ends in the mark twice,
// and just one may be cut.
TEST(SettingsPathTest, AProgramWhoseFileIsReplacedOrRemovedKeepsItsPlace) {
  const struct {
    const char* name;
    const char* mode;
  } cases[] = {
      {"QuenvarDemo", "keep"},
      {"QuenvarDemo", "replace"},
      {"QuenvarDemo", "remove"},
      {"Demo.bin", "replace"},
      // A name that really ends so is no mark, whether or not the file stays.
      {"QuenvarDemo (deleted)", "keep"},
      {"QuenvarDemo (deleted)", "replace"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.mode);
    // A new folder for each case, so no replaced file is carried into the next one.
    TempDir scratch;
    const fs::path copy = scratch.path() / c.name;
    EXPECT_EQ(RunProbeCopy(copy, c.mode),
              copy.string() + "\n" + SettingsPathFor(copy.string()) + "\n");
  }
}

// The text is kept only when it names the same file as the running one. With `marked` for both it
// stays whole; with `other` running, the same text loses its ending and becomes "Demo", although a
// file of the longer name exists. A doubled mark loses one.
TEST(SettingsPathTest, DeletedMarkIsCutUnlessItIsPartOfTheRunningFilesName) {
  TempDir scratch;
  const std::string marked = scratch.WriteFile("Demo (deleted)", "the running program");
  const std::string other = scratch.WriteFile("Other", "another file");
  const std::string gone = (scratch.path() / "Gone").string();
  const struct {
    std::string link_text;
    std::string running_file;
    std::string expected;
  } cases[] = {
      {gone + " (deleted)", other, gone},
      {marked, marked, marked},
      {marked, other, (scratch.path() / "Demo").string()},
      {marked + " (deleted)", other, marked},
      {other, other, other},
      {"", other, ""},
      {" (deleted)", other, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithoutDeletedMark(c.link_text, c.running_file.c_str()), c.expected)
        << c.link_text;
  }
}

// An empty variable counts like an unset one, since neither starts with a slash. "/cfg/" comes
// back unchanged, while joining "/home/u/" with ".config" adds no second slash.
TEST(SettingsLocationTest, ConfigFolderIsXdgConfigHomeElseDotConfigInHome) {
  const struct {
    const char* xdg_config_home;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/cfg", "/home/u", "/cfg"},
      {"/cfg/", "/home/u", "/cfg/"},
      {nullptr, "/home/u", "/home/u/.config"},
      {"", "/home/u", "/home/u/.config"},
      {"relative/cfg", "/home/u/", "/home/u/.config"},
      {nullptr, "/", "/.config"},
      {nullptr, nullptr, ""},
      {nullptr, "", ""},
      {"", "relative", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConfigFolderFrom(c.xdg_config_home, c.home), c.expected)
        << (c.xdg_config_home ? c.xdg_config_home : "(unset)") << " "
        << (c.home ? c.home : "(unset)");
  }
}

/// True when SettingsLocationFor gives `expected`, judged where permission
/// bits count: as root, in a child that has given root up.
bool LocationIs(const std::string& executable, const std::string& config,
                const SettingsLocation& expected) {
  // A test failure recorded in a child process would be lost with it, so a mismatch is printed to
  // stderr and handed back as false.
  return test_support::RunWithoutRoot([&] {
    const SettingsLocation location = SettingsLocationFor(executable, config);
    if (location == expected) return true;
    std::fprintf(stderr, "got %s (%s)\n", location.path.c_str(),
                 location.missing_folders == MissingFolders::kCreate ? "create" : "fail");
    return false;
  });
}

// A missing folder cannot be written, so it is treated like an installed program's. An unknown
// executable gets no starting file, rather than a bare ".INI". With no config folder the path
// beside the program is used even though that folder is read-only.
TEST(SettingsLocationTest, BesideTheProgramWhereItsFolderMayBeWrittenElseInTheConfigFolder) {
  TempDir scratch;
  const fs::path writable = scratch.path() / "build" / "bin";
  const fs::path read_only = scratch.path() / "usr" / "bin";
  fs::create_directories(writable);
  fs::create_directories(read_only);
  // The child runs as another user when the test is started as root, so it needs access to each
  // folder above the one being judged.
  fs::permissions(scratch.path(), fs::perms::all);  // the child must get in
  fs::permissions(scratch.path() / "build", fs::perms::all);
  fs::permissions(writable, fs::perms::all);
  // Read and search for everyone but no write, which is the one permission the location depends
  // on.
  fs::permissions(read_only, fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  // Both "/home/u/.config" and the form with a final slash must lead to this one path.
  const std::string in_config = "/home/u/.config/quenvar/QuenvarDemo.INI";
  const struct {
    const char* name;
    std::string executable;
    std::string config;
    SettingsLocation expected;
  } cases[] = {
      {"build folder", (writable / "QuenvarDemo").string(), "/home/u/.config",
       SettingsLocation((writable / "QuenvarDemo.INI").string())},
      {"installed", (read_only / "QuenvarDemo").string(), "/home/u/.config",
       SettingsLocation(in_config, MissingFolders::kCreate, (read_only / "QuenvarDemo.INI").string())},
      {"installed, config folder given with its slash", (read_only / "Demo.bin").string(),
       "/home/u/.config/",
       SettingsLocation(in_config, MissingFolders::kCreate, (read_only / "Demo.INI").string())},
      {"folder missing", (scratch.path() / "gone" / "QuenvarDemo").string(), "/cfg",
       SettingsLocation("/cfg/quenvar/QuenvarDemo.INI", MissingFolders::kCreate,
                        (scratch.path() / "gone" / "QuenvarDemo.INI").string())},
      {"executable unknown", "", "/cfg",
       SettingsLocation("/cfg/quenvar/QuenvarDemo.INI", MissingFolders::kCreate)},
      {"no config folder known", (read_only / "QuenvarDemo").string(), "",
       SettingsLocation((read_only / "QuenvarDemo.INI").string())},
  };
  // The name goes into the message because several cases share the same executable or config
  // folder.
  for (const auto& c : cases) {
    EXPECT_TRUE(LocationIs(c.executable, c.config, c.expected)) << c.name;
  }
  fs::permissions(read_only, fs::perms::owner_all);
}

// An administrator may put weights beside an installed program; a user
// starts from them until the user's own file exists, which then wins.
TEST(SettingsLocationTest, WeightsAreReadFromTheUsersFileElseFromTheStartingFile) {
  // All cases use one folder and one user path, so the state left by each has to be cleared before
  // the next.
  TempDir scratch;
  const std::string users = (scratch.path() / "QuenvarDemo.INI").string();
  const std::string beside = (scratch.path() / "beside.INI").string();
  const struct {
    const char* name;
    const char* users_file;  // "file", "link" (to nothing), "folder" or "none"
    std::string starting_path;
    std::string expected;
  } cases[] = {
      {"user's file missing", "none", beside, beside},
      {"user's file missing, no starting file", "none", "", users},
      {"user's file there", "file", beside, users},
      {"user's file a link to a file not made yet", "link", beside, beside},
      {"a folder in the user file's place", "folder", beside, users},
  };
  for (const auto& c : cases) {
    // Removes a file, a folder or a link alike; for a link it takes the link itself, not its
    // target.
    fs::remove_all(users);
    // One side is a std::string so that the characters are compared and not two pointers.
    if (c.users_file == std::string("file")) scratch.WriteFile("QuenvarDemo.INI", "[Weights]\n");
    // The target does not exist. stat follows the link and reports ENOENT, so the starting file is
    // chosen.
    if (c.users_file == std::string("link")) fs::create_symlink(scratch.path() / "nothing", users);
    // stat succeeds on a folder, so something is there and the user's path is kept.
    if (c.users_file == std::string("folder")) fs::create_directory(users);
    EXPECT_EQ(PathToRead(SettingsLocation(users, MissingFolders::kCreate, c.starting_path)),
              c.expected)
        << c.name;
  }
  // A file where the user's folder would be: nothing can lie at the path.
  const std::string under_a_file = (scratch.path() / "QuenvarDemo.INI" / "QuenvarDemo.INI").string();
  // The last case left a folder under this name, which has to go before a file can be written
  // there.
  fs::remove_all(users);
  scratch.WriteFile("QuenvarDemo.INI", "[Weights]\n");
  // Here stat fails with ENOTDIR, the second error that counts as nothing being there.
  EXPECT_EQ(PathToRead(SettingsLocation(under_a_file, MissingFolders::kCreate, beside)), beside);
  // A folder of the user's path that cannot be looked into may hide a file.
  const std::string unsearchable = (scratch.path() / "locked" / "QuenvarDemo.INI").string();
  fs::create_directory(scratch.path() / "locked");
  // Opens the outer folder to the child, so that the refusal comes from "locked" alone.
  fs::permissions(scratch.path(), fs::perms::all);
  fs::permissions(scratch.path() / "locked", fs::perms::none);
  // Without search permission stat fails with EACCES, which does not prove the file absent, so the
  // user's path stays. Root would pass the lock, get ENOENT and be sent to the starting file.
  EXPECT_TRUE(test_support::RunWithoutRoot([&] {
    return PathToRead(SettingsLocation(unsearchable, MissingFolders::kCreate, beside)) ==
           unsearchable;
  }));
  // Gives access back before `scratch` is removed, since a user other than root cannot list a
  // folder with no permissions.
  fs::permissions(scratch.path() / "locked", fs::perms::owner_all);
}

}  // namespace
}  // namespace quenvar
