/*
 * Tests the choice of files apart from their reading. The first two tests build folder trees and
 * compare the whole SpellerFiles, so the order of the settings counts as well as their presence.
 * The others hand-write a SpellerFiles, so OpenDictionary runs on exactly the paths given, with no
 * search before it.
 */
#include "enchant/speller_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_bytes.h"
#include "speller/shipped_files.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;
using test_support::TempDir;

TEST(SpellerFilesTest, TheUsersOwnFilesComeFirstEachWhereItExists) {
  // Each row says which files are present and which folder the words and settings should then come
  // from, the settings in reading order.
  const struct {
    const char* name;
    bool user_words, user_settings, installed_settings;
    const char* words;  // "user" or "installed"
    std::vector<std::string> settings;
  } cases[] = {
      {"nothing of the user's", false, false, true, "installed", {"installed"}},
      {"the user's word list", true, false, true, "user", {"installed"}},
      {"the user's settings", false, true, true, "installed", {"installed", "user"}},
      {"both of the user's", true, true, true, "user", {"installed", "user"}},
      {"no installed settings", false, true, false, "installed", {"user"}},
      {"no settings at all", false, false, false, "installed", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder for each row, so that files placed for one case cannot be found by the next.
    TempDir scratch;
    const fs::path user = scratch.path() / "enchant" / "quenvar";
    const fs::path installed = scratch.path() / "share" / "quenvar";
    fs::create_directories(user);
    fs::create_directories(installed);
    auto place = [&](const fs::path& folder, const char* name, bool present) {
      if (present) {
        // WriteFile gets a name relative to the scratch folder, so the full path is cut back to
        // one like "enchant/quenvar/" plus the name.
        scratch.WriteFile(fs::relative(folder / name, scratch.path()).string(), "x\n");
      } else {
        fs::create_directory(folder / name);  // a folder of that name is no file
      }
    };
    place(user, kWordFileName, c.user_words);
    place(user, kTunedSettingsName, c.user_settings);
    // The installed word list is not placed in any row: FindSpellerFiles falls back to its path
    // without looking whether it exists.
    place(installed, kTunedSettingsName, c.installed_settings);
    auto in = [&](const std::string& which, const char* name) {
      return ((which == "user" ? user : installed) / name).string();
    };
    SpellerFiles expected{in(c.words, kWordFileName), {}, {}};
    for (const std::string& which : c.settings) {
      expected.settings.push_back(in(which, kTunedSettingsName));
    }
    EXPECT_EQ(FindSpellerFiles(user.string(), installed.string()), expected);
  }
}

TEST(SpellerFilesTest, NoUserFolderMeansTheInstalledFiles) {
  TempDir scratch;  // not the machine's own share folder, which may hold an installed copy
  const std::string settings = scratch.WriteFile(kTunedSettingsName, "[Weights]\n");
  // The trailing slash checks that joining adds no second one: the expected path is simply this
  // string with the file name appended.
  const std::string folder = scratch.path().string() + "/";
  EXPECT_EQ(FindSpellerFiles("", folder),
            (SpellerFiles{folder + kWordFileName, {settings}, {}}));
}

TEST(SpellerFilesTest, TheUsersWeightsWinAndTheOthersKeepTheirInstalledValues) {
  TempDir scratch;
  const std::string words = scratch.WriteFile("words.txt", "hello\n");
  // RightLength is set here alone and must stay 9; MinimumScore is 8 here and must become 20 once
  // the user's file is read.
  const std::string installed =
      scratch.WriteFile("installed.INI", "[Weights]\nRightLength=9\nMinimumScore=8\n");
  const std::string user = scratch.WriteFile("user.INI", "[Weights]\nMinimumScore=20\n");
  // Read last, so if its broken section changed or reset any weight, the 9 and 20 expected below
  // would be lost.
  const std::string garbage = scratch.WriteFile("garbage.INI", "\x01\xff[Weights\nMinimumScore\n");

  WeightSet expected;
  expected.RightLength = 9;
  expected.MinimumScore = 20;
  EXPECT_EQ(OpenDictionary({words, {installed, user, garbage}, {}}).Weights(), expected);
  // With no settings file, or only a missing one, the weights stay at the defaults of a fresh
  // WeightSet.
  EXPECT_EQ(OpenDictionary({words, {}, {}}).Weights(), WeightSet{});
  EXPECT_EQ(OpenDictionary({words, {(scratch.path() / "missing.INI").string()}, {}}).Weights(),
            WeightSet{});
  EXPECT_TRUE(OpenDictionary({words, {}, {}}).Check("HELLO"));
}

TEST(SpellerFilesTest, AWordListThatCannotBeReadIsAnError) {
  TempDir scratch;
  // The folder exists and only the file is missing, so the error must come from opening the word
  // list.
  const std::string missing = (scratch.path() / "QuenvarWrds.txt").string();
  // Caught by hand rather than with EXPECT_THROW, because the message has to name the path too.
  try {
    (void)OpenDictionary({missing, {}, {}});
    // Reached only when nothing was thrown; an exception of another type passes the handler and
    // fails the test by itself.
    ADD_FAILURE() << "no error";
  } catch (const FileOpenError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
  }
}

}  // namespace
}  // namespace quenvar
