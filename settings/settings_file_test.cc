/*
 * Exercises reading, writing and failure of the settings file against real files in a temporary
 * folder. The fixture gives each test a path; a test writes raw text there, reads it back as
 * weights or integers, and compares the file's bytes after a write. Starting weights are often
 * chosen to differ from the defaults, so a value that was kept can be told from one that was
 * reset. The last tests make writes fail and check that the disk is as before.
 */
#include "settings/settings_file.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "engine/file_bytes.h"
#include "testing/settings_text.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;

using test_support::kDefaultSettingsText;
using test_support::ReadText;

// Binary mode keeps CR LF and LF as given. The unnamed stream closes at the end of the statement,
// so the text is on disk before the next read.
void WriteText(const fs::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

/// A fresh folder for each test, removed afterwards.
class SettingsFileTest : public testing::Test {
 protected:

  /// The weights read from a file holding `text`, starting from the defaults.
  WeightSet ReadFromText(std::string_view text) const {
    // Opening the stream empties the file first, so a test may call this repeatedly without
    // earlier text showing through.
    WriteText(ini_, text);
    return SettingsFile(ini_).ReadWeights(WeightSet{});
  }

  // Members are initialised in the order declared: the folder must come first, since both paths
  // are built from it.
  const test_support::TempDir folder_;
  const fs::path dir_ = folder_.path();
  const fs::path ini_ = dir_ / "QuenvarDemo.INI";
};

// Weights at the edges of the 32-bit range, a negative one and a zero. The fields not set here
// keep their defaults, so a test also sees whether those survive.
WeightSet OddWeights() {
  WeightSet weights;
  weights.RightFirstLet = INT32_MIN;
  weights.RightLength = -7;
  weights.WrongLetter = 0;
  weights.MinLengthRatio = INT32_MAX;
  return weights;
}

// The start values differ from the defaults, so a read that returned a plain WeightSet{} would
// fail here.
TEST_F(SettingsFileTest, MissingFileReadsAsDefaultsAndIsNotCreated) {
  EXPECT_EQ(SettingsFile(ini_).ReadWeights(OddWeights()), OddWeights());
  EXPECT_EQ(SettingsFile(ini_).ReadInteger("Weights", "RightLength", 42), 42);
  EXPECT_FALSE(fs::exists(ini_));
}

// Twelve is the section line plus the eleven weights.
TEST_F(SettingsFileTest, FirstWriteHoldsExactlyTheTwelveLines) {
  SettingsFile(ini_).WriteWeights(WeightSet{});
  EXPECT_EQ(ReadText(ini_), kDefaultSettingsText);
}

TEST_F(SettingsFileTest, IntegerTextFormsAreReadAndWrittenBackAsDecimal) {
  // Which texts are integer text is settled in IntegerTextTest; here, that
  // a value is read as integer text, a bad one keeps the weight, and every
  // form is written back as plain decimal.
  const struct {
    // The default of RightLength is 10, so a 10 below means the text was refused. $FFFFFFFF fills
    // all 32 bits and reads as -1, while 2147483648 is one above INT32_MAX and is refused.
    std::string value;
    int32_t read;
  } cases[] = {
      {"007", 7},
      {"-7", -7},
      {"+7", 7},
      {"$1F", 31},
      {"$FFFFFFFF", -1},
      {"2147483648", 10},
      {"-$1F", 10},
      {"", 10},
      {"  12", 12},   // blanks around a value belong to the file format
      {"12 ;", 10},    // no comment after a value
      {"\"12\"", 10},  // no quote removal
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("value: " + c.value);
    const WeightSet weights = ReadFromText("[Weights]\nRightLength=" + c.value + "\n");
    WeightSet expected;
    expected.RightLength = c.read;
    EXPECT_EQ(weights, expected);
    // The fallback 10 equals the weight's default, so one expected number serves both ways of
    // reading.
    EXPECT_EQ(SettingsFile(ini_).ReadInteger("Weights", "RightLength", 10), c.read);

    // A refused text is overwritten too: after "-$1F" the file holds RightLength=10.
    SettingsFile(ini_).WriteWeights(weights);
    const std::string text = ReadText(ini_);
    // The line ends on both sides make this match a whole line; without them 7 would also be found
    // in 70.
    EXPECT_NE(text.find("\nRightLength=" + std::to_string(c.read) + "\n"),
              std::string::npos)
        << text;
  }
}

// MINIMUMSCORE=1 stands before minimumscore=2, so 1 is expected although the later spelling
// differs only in case.
TEST_F(SettingsFileTest, NamesMatchRegardlessOfCaseAndTheFirstDuplicateCounts) {
  WeightSet expected;
  expected.RightLength = 7;
  expected.MinimumScore = 1;
  EXPECT_EQ(ReadFromText("[weights]\nrightlength=7\nMINIMUMSCORE=1\nminimumscore=2\n"),
            expected);
  EXPECT_EQ(SettingsFile(ini_).ReadInteger("WEIGHTS", "RightLength", 0), 7);
  // The key exists, but in another section, so the fallback 3 comes back.
  EXPECT_EQ(SettingsFile(ini_).ReadInteger("Other", "RightLength", 3), 3);
}

// The CR before each LF must not become part of the value, or "400" would be refused and the
// default kept.
TEST_F(SettingsFileTest, AFileWithSomeKeysKeepsTheOthersAndGainsThemOnWrite) {
  WeightSet weights = ReadFromText("[Weights]\r\nWrongLetter=400\r\nRightFirstLet=1\r\n");
  WeightSet expected;
  expected.WrongLetter = 400;
  expected.RightFirstLet = 1;
  EXPECT_EQ(weights, expected);

  // This key is not in the file yet, so the write has to add it with a value other than its
  // default.
  weights.MinLengthRatio = 60;
  SettingsFile(ini_).WriteWeights(weights);
  // RightLastLet starts at 0 here and was absent from the first text. It reads as 25 only if the
  // write added it.
  EXPECT_EQ(SettingsFile(ini_).ReadWeights({.RightFirstLet = 0, .RightLastLet = 0}), weights);
  for (const WeightField& field : kWeightFields) {
    EXPECT_NE(ReadText(ini_).find(std::string(field.name) + "="), std::string::npos);
  }
}

TEST_F(SettingsFileTest, WriteKeepsForeignSectionsKeysAndComments) {
  // Every line but the weights' own stays byte for byte: blanks, comments
  // at the end, CR LF in an LF file, a missing last line end. New keys go
  // after the last line of the Weights section, in the file's line ends.
  WriteText(ini_,
            "; written by hand\n\n; second block\n\n[Window]\nLeft = 10\n"
            "; size in pixels\nWidth=200\nWidth=300\n\n[Weights]\nRightLength=3\n"
            "# hash comment\nMode=a=b\n; kept old value:\nExtra=1\n;RightLength=5\n"
            "[Last]\nKey=Value\n  ; size in pixels\r\n; end of file");

  // RightLength is replaced where it stands, and ";RightLength=5" is left alone as a comment. The
  // ten missing keys follow that comment, the last line before [Last].
  SettingsFile(ini_).WriteWeights(OddWeights());

  const std::string text = ReadText(ini_);
  EXPECT_EQ(text,
            "; written by hand\n\n; second block\n\n[Window]\nLeft = 10\n"
            "; size in pixels\nWidth=200\nWidth=300\n\n[Weights]\nRightLength=-7\n"
            "# hash comment\nMode=a=b\n; kept old value:\nExtra=1\n;RightLength=5\n"
            "RightFirstLet=-2147483648\nRightLastLet=25\nRightLetter=5\nRightLetPos=5\n"
            "MinimumScore=35\nWrongLetter=0\nNotRightLetter=5\nNotRightFirstLet=25\n"
            "NotRightLastLet=25\nMinLengthRatio=2147483647\n"
            "[Last]\nKey=Value\n  ; size in pixels\r\n; end of file");
  EXPECT_EQ(SettingsFile(ini_).ReadWeights(WeightSet{}), OddWeights());
  // Width occurs twice, and the first, 200, counts.
  EXPECT_EQ(SettingsFile(ini_).ReadInteger("Window", "Width", 0), 200);
  EXPECT_EQ(SettingsFile(ini_).ReadInteger("Weights", "Extra", 0), 1);

  // Now that all eleven keys exist, each is rewritten in place and none is added.
  SettingsFile(ini_).WriteWeights(OddWeights());
  EXPECT_EQ(ReadText(ini_), text) << "a second write must change nothing";
}

TEST_F(SettingsFileTest, RankingWeightsLiveInTheirOwnSection) {
  // The window writes the eleven weights alone: a Ranking section it did not
  // write stays as it is, and the ranking's keys never enter [Weights].
  WriteText(ini_, "[Ranking]\nScoreGap=7\nFrequency=0x10\nEditDistance=oops\n");
  // The values stand for ScoreGap, EditDistance and Frequency, in that order. "oops" is refused
  // and keeps the 2, and 0x10 reads as 16, which gives {7, 2, 16}.
  const RankingWeights start{1, 2, 3};
  EXPECT_EQ(SettingsFile(ini_).ReadRanking(start), (RankingWeights{7, 2, 16}));
  EXPECT_EQ(SettingsFile(ini_).ReadWeights(WeightSet{}), WeightSet{});
  SettingsFile(ini_).WriteWeights(OddWeights());
  EXPECT_EQ(SettingsFile(ini_).ReadRanking(start), (RankingWeights{7, 2, 16}));

  // Passing ranking weights as well makes the write replace the Ranking values, bad text included.
  SettingsFile(ini_).WriteWeights(OddWeights(), {-5, INT32_MAX, INT32_MIN});
  EXPECT_EQ(SettingsFile(ini_).ReadRanking(start), (RankingWeights{-5, INT32_MAX, INT32_MIN}));
  EXPECT_EQ(SettingsFile(ini_).ReadWeights(WeightSet{}), OddWeights());
  EXPECT_EQ(SettingsFile(dir_ / "none.INI").ReadRanking(start), start);

  // Builds the text without a file: a blank line separates the two sections.
  EXPECT_EQ(NewSettingsText(WeightSet{}, {4, 5, 6, 7}),
            std::string(kDefaultSettingsText) + "\n[Ranking]\nScoreGap=4\nEditDistance=5\nFrequency=6\nCapitals=7\n");
}

TEST_F(SettingsFileTest, BothSectionsReadAtOnceAsEachIsReadAlone) {
  // Ranking comes first here, so reading must not depend on the order of sections. The bad
  // WrongLetter keeps the starting 0.
  WriteText(ini_, "[Ranking]\nScoreGap=7\n[Weights]\nRightLength=-7\nWrongLetter=bad\n");
  const SettingsWeights start{OddWeights(), {1, 2, 3}};
  const SettingsWeights read = SettingsFile(ini_).Read(start);
  EXPECT_EQ(read.weights, SettingsFile(ini_).ReadWeights(start.weights));
  EXPECT_EQ(read.ranking, SettingsFile(ini_).ReadRanking(start.ranking));
  EXPECT_EQ(read.ranking, (RankingWeights{7, 2, 3}));
  EXPECT_EQ(SettingsFile(ini_).ReadNamed(start), read);

  const std::string missing = (dir_ / "none.INI").string();
  EXPECT_EQ(SettingsFile(missing).Read(start), start) << "a missing file reads as an empty one";
  EXPECT_THROW((void)SettingsFile(missing).ReadNamed(start), FileOpenError) << "unless it was named";
  EXPECT_THROW((void)SettingsFile(dir_.string()).ReadNamed(start), FileOpenError) << "a folder is no file";
}

// In the second case the 8 is character 2048 and drops off, leaving 7. In the third, "$", 2044
// zeros and "1F" make exactly 2047, so "FF" is lost and 31 remains. The 2047 ones fit whole but
// overflow, so the default 10 stays.
TEST_F(SettingsFileTest, ValueIsCutToItsFirst2047Characters) {
  const struct {
    std::string value;
    int32_t read;
  } cases[] = {
      {std::string(2046, '0') + "7", 7},
      {std::string(2046, '0') + "78", 7},
      {"$" + std::string(2044, '0') + "1F" + "FF", 31},
      {std::string(2047, '0') + "9", 0},
      {std::string(2047, '1'), 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadFromText("[Weights]\nRightLength=" + c.value + "\n").RightLength,
              c.read)
        << c.value.size() << " characters";
  }
}

// Two causes share one message: the parent folder is missing, or a folder already has the file's
// name.
TEST_F(SettingsFileTest, FailedWriteThrowsTheMessageAndChangesNothing) {
  const fs::path no_folder = dir_ / "missing" / "QuenvarDemo.INI";
  fs::create_directory(dir_ / "folder.INI");
  for (const fs::path& path : {no_folder, dir_ / "folder.INI"}) {
    try {
      SettingsFile(path.string()).WriteWeights(WeightSet{});
      ADD_FAILURE() << "no error for " << path;
    } catch (const SettingsWriteError& error) {
      EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
    }
  }
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
  // Nothing may be left inside the folder that stood in the way.
  EXPECT_TRUE(fs::is_empty(dir_ / "folder.INI"));
}

TEST_F(SettingsFileTest, AWriteThatMayCreateFoldersCreatesTheMissingOnesForTheUserAlone) {
  const fs::path config = dir_ / "home" / ".config";
  const fs::path ini = config / "quenvar" / "QuenvarDemo.INI";
  EXPECT_EQ(SettingsFile(ini.string(), MissingFolders::kCreate).ReadWeights(WeightSet{}),
            WeightSet{});
  EXPECT_FALSE(fs::exists(dir_ / "home")) << "reading creates nothing";

  SettingsFile(ini.string(), MissingFolders::kCreate).WriteWeights(OddWeights());
  EXPECT_TRUE(ReadText(ini).starts_with("[Weights]\nRightFirstLet=-2147483648\n"));
  for (const fs::path& folder : {dir_ / "home", config, config / "quenvar"}) {
    // The comparison is exact, so any permission for group or others fails it.
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
  }
  EXPECT_EQ(SettingsFile(ini.string(), MissingFolders::kCreate).ReadWeights(WeightSet{}),
            OddWeights());
  SettingsFile(ini.string(), MissingFolders::kCreate).WriteWeights(WeightSet{});
  EXPECT_EQ(ReadText(ini), kDefaultSettingsText) << "the second write finds the folders there";
}

TEST_F(SettingsFileTest, AFolderThatCannotBeCreatedFailsTheWriteWithTheMessage) {
  WriteText(dir_ / "file", "in the way");
  // The first path needs a new folder below a regular file; in the second that file is itself the
  // parent.
  for (const fs::path& path : {dir_ / "file" / "quenvar" / "QuenvarDemo.INI",
                               dir_ / "file" / "QuenvarDemo.INI"}) {
    try {
      SettingsFile(path.string(), MissingFolders::kCreate).WriteWeights(WeightSet{});
      ADD_FAILURE() << "no error for " << path;
    } catch (const SettingsWriteError& error) {
      EXPECT_EQ(std::string(error.what()), "Unable to write to " + path.string());
    }
  }
  EXPECT_EQ(ReadText(dir_ / "file"), "in the way");
}

/// Lets files grow to at most `limit` bytes while it lives; the limit holds
/// for root too, so it makes a write fail in every test environment.
class FileSizeLimit {
 public:
  // Not for overlapping use from several threads, as limit and signal handler belong to the whole
  // process.
  explicit FileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // By default SIGXFSZ ends the process; once ignored, the write that is too long returns an
    // error instead.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    // Only the soft limit goes down. The hard one stays, so the destructor can raise it again
    // without privileges.
    lowered.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    // The handler returns after the limit, so the default action is not in force while the lowered
    // limit still holds.
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  void (*old_handler_)(int);
};

TEST_F(SettingsFileTest, WriteThatFailsMidwayLeavesTheOldFileByteForByte) {
  const std::string old_text = "[Weights]\r\nRightLength=$1F\r\n; note\r\n";
  WriteText(ini_, old_text);
  {
    // The old text is 36 bytes and the new one, with all eleven weights, is longer, so the write
    // runs out of room. The block ends before the checks, so their output is not limited.
    FileSizeLimit limit(old_text.size());
    EXPECT_THROW(SettingsFile(ini_).WriteWeights(OddWeights()), SettingsWriteError);
  }
  EXPECT_EQ(ReadText(ini_), old_text);
  // One entry means that only the settings file itself is in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1)
      << "the temporary file was left behind";
}

}  // namespace
}  // namespace quenvar
