// Runs the built quenvar program on small files made for each test.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/context_weights.h"
#include "testing/program_run.h"
#include "testing/scoped_variable.h"
#include "testing/settings_text.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

namespace fs = std::filesystem;

// 'Hello' is capitalized and the others are not, so the output shows whether a word came from the
// list, in the list's spelling, or was kept in capitals.
constexpr char kWords[] = "Hello\nhelp\nworld\n";

using test_support::kDefaultSettingsText;
using test_support::ScopedVariable;
using test_support::ProgramResult;

/// A folder holding the word list words.txt, the working folder of every run.
class QuenvarProgramTest : public testing::Test {
 protected:
  // Runs before each test, in a folder of that test's own.
  void SetUp() override { Write("words.txt", kWords); }

  void Write(const std::string& name, std::string_view text) const { folder_.WriteFile(name, text); }

  // Every run has the test's folder as its working folder, so tests can use bare file names and
  // get them back unchanged in error messages.
  ProgramResult Run(const std::vector<std::string>& args, const std::string& input = "") const {
    return test_support::RunProgram(QUENVAR_BINARY, args, input, dir_.string());
  }

  /// `correct --as-window` with words.txt and `extra` arguments, on `input`:
  /// what the window makes of it.
  ProgramResult Correct(const std::string& input, std::vector<std::string> extra = {}) const {
    // The extra arguments come last, so a test can add options as well as input files.
    std::vector<std::string> args = {"correct", "--as-window", "--words", "words.txt"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Run(args, input);
  }

  const test_support::TempDir folder_;
  // Set from folder_, so it must stay declared after it: members are initialized in the order of
  // their declaration.
  const fs::path dir_ = folder_.path();
};

// Standard error must be empty too, so a run that succeeds with an unexpected warning fails the
// test.
void ExpectSuccess(const ProgramResult& result, const std::string& out) {
  EXPECT_EQ(result.exit_status, 0) << result.err;
  EXPECT_EQ(result.out, out);
  EXPECT_EQ(result.err, "");
}

TEST_F(QuenvarProgramTest, CorrectsEachLineIntoOneOutputLine) {
  // Whatever is not a letter A to Z only separates words: '42' vanishes, "don't" falls into two
  // words, and the byte E9 ends 'caf'. 'wrld' finds no entry good enough and stays, in capitals.
  // Lines without words still give an empty line, so input and output lines match one to one.
  ExpectSuccess(Correct("helo, WORLD! 42 help-me\n"
                        "helo,wrld!\n"
                        "don't\n"
                        "42 !!\n"
                        "\n"
                        "\thelo\t\n"
                        "caf\xe9 au lait\n"),
                "Hello world help ME\n"
                "Hello WRLD\n"
                "DON T\n"
                "\n"
                "\n"
                "Hello\n"
                "CAF AU LAIT\n");
}

TEST_F(QuenvarProgramTest, LineEnds) {
  // One LF, with one CR before it if there is one, ends a line. A further CR belongs to the line,
  // where it separates words like a blank. A missing last line end is supplied, yet empty input
  // gives no line at all.
  const struct {
    const char* input;
    const char* output;
  } cases[] = {
      {"helo\r\nwrld\r\n", "Hello\nWRLD\n"},
      {"helo\nwrld", "Hello\nWRLD\n"},
      {"helo", "Hello\n"},
      {"", ""},
      {"\n", "\n"},
      {"\r\n\r\n", "\n\n"},
      {"helo\r\r\n", "Hello\n"},
      {"helo\rwrld\n", "Hello WRLD\n"},  // a lone CR is no line end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.input)));
    ExpectSuccess(Correct(c.input), c.output);
  }
}

TEST_F(QuenvarProgramTest, ReadsFilesInOrderWithDashForStandardInput) {
  Write("a.txt", "helo\r\nx\n");
  Write("b.txt", "wrld");
  ExpectSuccess(Correct("world\n", {"a.txt", "-", "b.txt", "a.txt"}),
                "Hello\nX\nworld\nWRLD\nHello\nX\n");
  ExpectSuccess(Correct("helo\n", {"--", "-"}), "Hello\n");
}

TEST_F(QuenvarProgramTest, JobsKeepTheInputOrderAcrossBatches) {
  // Enough lines for many batches, each line telling which it is.
  const char* words[] = {"helo", "wrld", "x", "help-me", "", "42"};
  // Entry by entry what words must become; the last two, an empty line and digits, become empty
  // lines.
  const char* fixed[] = {"Hello", "WRLD", "X", "help ME", "", ""};
  std::string input;
  std::string expected;
  // Words repeat every 6 lines and CRLF every 7, so within 42 lines each word meets both line
  // ends. A batch written out of turn shifts the pattern and shows as a difference.
  for (int i = 0; i < 20000; ++i) {
    input += std::string(words[i % 6]) + (i % 7 == 0 ? "\r\n" : "\n");
    expected += std::string(fixed[i % 6]) + "\n";
  }
  // The expected text is the same for each number of threads, a single one included.
  for (const char* jobs : {"1", "2", "3"}) {
    SCOPED_TRACE(jobs);
    ExpectSuccess(Correct(input, {"--jobs", jobs}), expected);
  }
  // Zero lies outside the range of --jobs, so it is refused as a usage error before anything is
  // read.
  const ProgramResult zero = Correct("helo\n", {"--jobs", "0"});
  EXPECT_EQ(zero.exit_status, 2);
  EXPECT_EQ(zero.out, "");
}

TEST_F(QuenvarProgramTest, WeightsComeFromDefaultsThenSettingsThenSet) {
  // HELO scores 70 against Hello, so a minimum above 70 keeps HELO.
  Write("high.ini", "; hand-made\n[Other]\nMinimumScore=1\n[weights]\nminimumscore=$47\n");
  // high.ini sets the minimum to $47, which is 71, one above the score of HELO; 0x46 is 70 and
  // just lets Hello through. Its [Other] section must be passed over, and its section and key
  // names count in whatever case. --set beats --settings wherever it stands, and of two --set for
  // one key the later holds.
  const struct {
    std::vector<std::string> args;
    const char* output;
  } cases[] = {
      {{}, "Hello\n"},
      {{"--set", "MinimumScore=71"}, "HELO\n"},
      {{"--set=MinimumScore=70"}, "Hello\n"},
      {{"--settings", "high.ini"}, "HELO\n"},
      {{"--settings", "high.ini", "--set", "MinimumScore=0x46"}, "Hello\n"},
      {{"--set", "MinimumScore=70", "--settings", "high.ini"}, "Hello\n"},
      {{"--set", "MinimumScore=71", "--set", "MinimumScore=70"}, "Hello\n"},
      {{"--set", "MinLengthRatio=101"}, "HELO\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // ExpectSuccess also demands a silent standard error, so none of these settings may cause a
    // warning.
    ExpectSuccess(Correct("helo\n", c.args), c.output);
  }
}

/// The [Context] section of the default context weights, as a settings file holds it.
std::string DefaultContextText() {
  // Taken from a default ContextWeights rather than written out, so a change of those defaults
  // needs no change here.
  std::string text = "\n[Context]\n";
  for (const ContextField& field : kContextFields) {
    text += std::string(field.name) + "=" + std::to_string(ContextWeights{}.*field.member) + "\n";
  }
  return text;
}

TEST_F(QuenvarProgramTest, WeightsPrintsTheSettingsFileLines) {
  // The [Ranking] defaults are written out, so changing one of them must be matched here and in
  // the replacements below.
  const std::string ranking =
      "\n[Ranking]\nScoreGap=20\nEditDistance=12000\nFrequency=30\nCapitals=12000\n" + DefaultContextText();
  ExpectSuccess(Run({"weights"}), kDefaultSettingsText + ranking);

  // Tries each way to write a number: $FFFFFFFF wraps to -1 in 32 bits, x1F is 31 and 0x10 is 16.
  // 'ten' is no number, so WrongLetter keeps its default, without an error.
  Write("hex.ini", "[Weights]\nRightFirstLet=$FFFFFFFF\nRightLength=x1F\nWrongLetter=ten\n"
                   "[Ranking]\nFrequency=0x10\n[Context]\nKeepName=-3\n");
  std::string expected = kDefaultSettingsText + ranking;
  // The default is looked up, not written out, so the text to replace is found whatever its value.
  const std::string keep_name = "KeepName=" + std::to_string(ContextWeights{}.KeepName);
  expected.replace(expected.find(keep_name), keep_name.size(), "KeepName=-3");
  const std::string neighbours = "Neighbours=" + std::to_string(ContextWeights{}.Neighbours);
  expected.replace(expected.find(neighbours), neighbours.size(), "Neighbours=5");
  // The second number is the length of the text sought, here 16 for 'RightFirstLet=25'. It must
  // change with that text, or the replacement eats into the next line or leaves a digit behind.
  expected.replace(expected.find("RightFirstLet=25"), 16, "RightFirstLet=-1");
  expected.replace(expected.find("RightLength=10"), 14, "RightLength=31");
  // $80000000 has just the top bit of 32 set, which makes it the smallest int, -2147483648.
  expected.replace(expected.find("MinLengthRatio=80"), 17, "MinLengthRatio=-2147483648");
  expected.replace(expected.find("Frequency=30"), 12, "Frequency=16");
  expected.replace(expected.find("ScoreGap=20"), 11, "ScoreGap=-7");
  // Settings from the file and from --set must both show in one listing, across the [Weights],
  // [Ranking] and [Context] sections.
  ExpectSuccess(Run({"weights", "--settings", "hex.ini", "--set", "MinLengthRatio=$80000000",
                     "--set", "ScoreGap=-7", "--set", "Neighbours=5"}),
                expected);
}

TEST_F(QuenvarProgramTest, ErrorsSayWhatIsWrongAndWriteNoOutput) {
  Write("a.txt", "helo\n");
  // A folder is there but cannot be read as a file; the word list, input and settings messages
  // must each say so instead of reporting it missing.
  fs::create_directory(dir_ / "folder");
  // Status 1 goes with files, 2 with the command line. 'Minimumscore' is unknown to --set, which
  // minds the case, though a settings file takes 'minimumscore'. Where a good a.txt stands before
  // a bad input, nothing of a.txt may be written.
  const struct {
    std::vector<std::string> args;
    int exit_status;
    const char* message;
  } cases[] = {
      {{"correct", "--words", "words.txt", "--set", "Minimumscore=1"}, 2,
       "quenvar: --set: unknown weight 'Minimumscore'\n"},
      {{"weights", "--set", "MinimumScore=1.5"}, 2,
       "quenvar: --set: value of MinimumScore is not an integer: '1.5'\n"},
      {{"weights", "--set", "MinimumScore"}, 2,
       "quenvar: --set needs KEY=VALUE, got 'MinimumScore'\n"},
      {{"correct", "--words", "missing.txt", "a.txt"}, 1,
       "quenvar: Cannot open file missing.txt\n"},
      {{"correct", "--words", "folder", "a.txt"}, 1,
       "quenvar: Cannot open file folder: it is a folder, not a regular file\n"},
      {{"correct", "--words", "words.txt", "a.txt", "missing.txt"}, 1,
       "quenvar: cannot open input file missing.txt\n"},
      {{"correct", "--words", "words.txt", "a.txt", "folder"}, 1,
       "quenvar: cannot open input file folder: it is a folder, not a regular file\n"},
      {{"correct", "--words", "words.txt", "--settings", "missing.ini", "a.txt"}, 1,
       "quenvar: cannot read settings file missing.ini\n"},
      {{"weights", "--settings", "folder"}, 1,
       "quenvar: cannot read settings file folder: it is a folder, not a regular file\n"},
      {{}, 2, "quenvar: A subcommand is required; see quenvar --help\n"},
      {{"fix", "a.txt"}, 2, "quenvar: unknown subcommand 'fix'; see quenvar --help\n"},
      {{"correct", "--frob", "2"}, 2,
       "quenvar: The following argument was not expected: --frob; see quenvar --help\n"},
      {{"weights", "a.txt"}, 2,
       "quenvar: The following argument was not expected: a.txt; see quenvar --help\n"},
      {{"correct", "--words"}, 2,
       "quenvar: --words: 1 required FILE missing; see quenvar --help\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // Standard input holds a word that could be corrected, so a command that wrongly went on to
    // read it would betray itself in the output.
    const ProgramResult result = Run(c.args, "helo\n");
    EXPECT_EQ(result.exit_status, c.exit_status);
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(QuenvarProgramTest, HelpAndVersion) {
  const ProgramResult version = Run({"--version"});
  // QUENVAR_VERSION is a string literal given by the build and joined to its neighbours by the
  // preprocessor, so the test holds for each version.
  ExpectSuccess(version, "quenvar " QUENVAR_VERSION "\n");

  // Each text is looked for anywhere in the help, so wording around it may change freely. The last
  // case shows that --help wins over a word list that does not exist: the help is printed before
  // the list would be opened.
  const struct {
    std::vector<std::string> args;
    const char* usage;
  } cases[] = {
      {{"--help"}, "Usage: quenvar [OPTIONS] SUBCOMMAND"},
      {{"-h"}, "Usage: quenvar [OPTIONS] SUBCOMMAND"},
      {{"correct", "--help"}, "Usage: quenvar correct [OPTIONS] [FILE...]"},
      {{"suggest", "--help"}, "Usage: quenvar suggest [OPTIONS] [FILE...]"},
      {{"--help"}, "/quenvar/tuned.INI: 'correct' uses them unless given"},
      {{"weights", "--help"}, "Usage: quenvar weights [OPTIONS]"},
      {{"correct", "--words", "missing.txt", "--help"}, "Usage: quenvar correct"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ProgramResult help = Run(c.args);
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_NE(help.out.find(c.usage), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
  }
}

TEST_F(QuenvarProgramTest, CorrectByDefaultTakesTheTunedWeightsAndTheNeighbours) {
  // The shipped list, ranking data, tuned weights and context model beside the program.
  ExpectSuccess(Run({"correct"}, "I didn t go. teh foot op the stair\n"), "I DIDN t go the foot of the stair\n");
  // Without neighbours 'op' stays, being a listed word, while the unlisted 'teh' is still put
  // right.
  ExpectSuccess(Run({"correct", "--no-context"}, "teh foot op the stair\n"), "the foot op the stair\n");
  // In the case typed, by context or without; as the window, as listed.
  for (const char* mode : {"--ranking=best", "--no-context"}) {
    // The correction takes the case typed, 'Teh' giving 'The'; a word in capitals keeps them.
    ExpectSuccess(Run({"correct", mode}, "She said Teh NASA men wnet\n"), "She said The NASA men went\n");
  }
  // The window's way ignores the case typed: 'She' comes out as the list spells it, and 'Teh',
  // which finds no good enough entry, in capitals.
  ExpectSuccess(Run({"correct", "--as-window"}, "She said Teh NASA men wnet\n"), "she said TEH NASA men went\n");
  // By score, the tuned weights beside the program; as the window, the defaults.
  ExpectSuccess(Run({"correct", "--ranking", "score"}, "wrld begining\n"), "world beginning\n");
  // The same two words as above, so the difference comes from the weights: with the defaults
  // 'wrld' is not replaced and 'begining' goes to another entry.
  ExpectSuccess(Run({"correct", "--as-window"}, "wrld begining\n"), "WRLD bingeing\n");
  // Even --ranking=best, the default value, is refused when typed. x.model need not exist, since
  // the clash is found before a model is opened.
  for (const char* other : {"--ranking=best", "--no-context", "--context=x.model"}) {
    const ProgramResult result = Correct("helo\n", {other});
    EXPECT_EQ(result.exit_status, 2) << other;
    EXPECT_EQ(result.err, "quenvar: --as-window takes no --ranking, --context or --no-context\n");
  }
}

TEST_F(QuenvarProgramTest, WordListDefaultsToTheCurrentFolderThenTheInstalledOne) {
  // The shipped list beside the program holds "hello" and "help"; this one
  // has only "Hello", so the spelling shows which list was read.
  ExpectSuccess(Run({"correct", "--as-window"}, "helo\n"), "hello\n");
  // From here on the working folder has a list of the default name, which must win over the one
  // beside the program.
  Write("QuenvarWrds.txt", "Hello\n");
  ExpectSuccess(Run({"correct", "--as-window"}, "helo\n"), "Hello\n");
}

/// The files in `folder`, none when it does not exist.
size_t FilesIn(const fs::path& folder) {
  // directory_iterator throws for a folder that does not exist, and the tests ask about folders
  // that a run may not have made.
  if (!fs::exists(folder)) return 0;
  return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST_F(QuenvarProgramTest, KeepsTheBuiltIndexInTheCacheFolder) {
  // Set for the whole test, so that a fall back to ~/.cache lands in the test's folder and not in
  // the user's own.
  const ScopedVariable home("HOME", (dir_ / "home").string());
  {
    // Holds until the end of the block, so each block below starts with its own cache folder.
    const ScopedVariable cache("XDG_CACHE_HOME", (dir_ / "cache").string());
    ExpectSuccess(Correct("helo\n"), "Hello\n");
    // The first run built the index and left one file; the second must find that file and not add
    // another.
    EXPECT_EQ(FilesIn(dir_ / "cache" / "quenvar"), 1u);
    ExpectSuccess(Correct("helo\n"), "Hello\n");  // read back
    EXPECT_EQ(FilesIn(dir_ / "cache" / "quenvar"), 1u);
  }
  {
    const ScopedVariable cache("XDG_CACHE_HOME", (dir_ / "unused").string());
    ExpectSuccess(Correct("helo\n", {"--no-index-cache"}), "Hello\n");
    // With --no-index-cache not even the folder may be made.
    EXPECT_FALSE(fs::exists(dir_ / "unused"));
  }
  {
    // A relative folder is no cache folder: ~/.cache is used instead.
    const ScopedVariable cache("XDG_CACHE_HOME", "relative");
    ExpectSuccess(Correct("helo\n"), "Hello\n");
    // The program runs in dir_, so a relative cache folder, had it been used, would have appeared
    // there.
    EXPECT_FALSE(fs::exists(dir_ / "relative"));
    EXPECT_EQ(FilesIn(dir_ / "home" / ".cache" / "quenvar"), 1u);
  }
  {
    // Eight index files at most: the oldest written of the others go, never
    // the list's own, however old.
    const fs::path folder = dir_ / "full" / "quenvar";
    const ScopedVariable cache("XDG_CACHE_HOME", (dir_ / "full").string());
    // This run makes the list's own index, whose name the test does not know.
    ExpectSuccess(Correct("helo\n"), "Hello\n");
    ASSERT_EQ(FilesIn(folder), 1u);
    // Must be read while the index is the sole file in the folder, before the stale ones are
    // added.
    const fs::path own = fs::directory_iterator(folder)->path();
    const auto now = fs::file_time_type::clock::now();
    // Older than all the stale files made below, so going by age alone would delete it first.
    fs::last_write_time(own, now - std::chrono::hours(100));
    for (int age = 1; age <= 8; ++age) {
      const fs::path old = folder / ("old" + std::to_string(age) + ".index");
      folder_.WriteFile(fs::relative(old, dir_).string(), "stale");
      // Set after writing, since writing gives the file the present time.
      fs::last_write_time(old, now - std::chrono::hours(age));
    }
    // Does not end in .index, so it must neither count towards the eight nor be deleted.
    folder_.WriteFile("full/quenvar/notes.txt", "not an index");
    ExpectSuccess(Correct("helo\n"), "Hello\n");
    for (int age = 1; age <= 8; ++age) {
      // Eight stale files and the list's own make nine, one too many, so just the oldest stale
      // one, of 8 hours, goes.
      EXPECT_EQ(fs::exists(folder / ("old" + std::to_string(age) + ".index")), age <= 7) << age;
    }
    // A rebuilt index would bear the present time. The bound is 99 hours rather than 100 to leave
    // room for file times kept less exactly.
    EXPECT_LT(fs::last_write_time(own), now - std::chrono::hours(99))
        << "the list's own index was read, not built again";
    EXPECT_EQ(FilesIn(folder), 9u) << "seven old, the list's own, and the notes";
  }
  {
    // A cache folder that cannot be made costs only the time to build.
    Write("a file", "");
    // The path names a regular file, so no folder can be made below it. The run must still
    // succeed, and without a warning, as ExpectSuccess checks.
    const ScopedVariable cache("XDG_CACHE_HOME", (dir_ / "a file").string());
    ExpectSuccess(Correct("helo\n"), "Hello\n");
  }
}

}  // namespace
}  // namespace quenvar
