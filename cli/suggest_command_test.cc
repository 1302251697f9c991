// quenvar suggest, run in-process on the worked example's words.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testing/run_in_process.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::RunInProcess;
using test_support::RunOutcome;

// HELO: Hello 70, help -460. WRLD: word 15, world -435 (both hold an O that
// WRLD lacks; word ends in D as WRLD does). ME: no entry begins with M or
// ends in E.
constexpr char kWords[] = "Hello\nhelp\nworld\nhelped\nword\n";

// Each test gets its own folder holding a five-word list. Suggest() puts the subcommand and
// --words first and the test's own arguments after them, so a test names just the options and
// files it is about.
class SuggestCommandTest : public testing::Test {
 protected:
  // `input` becomes the child command's standard input, which is read when `extra` names no file
  // or names "-".
  RunOutcome Suggest(const std::string& input, std::vector<std::string> extra = {}) const {
    std::vector<std::string> args = {"suggest", "--words", words_};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunInProcess(args, input);
  }

  // Must stay declared before words_: members are initialised in order of declaration, and the
  // initialiser of words_ already writes into this folder.
  test_support::TempDir folder_;
  const std::string words_ = folder_.WriteFile("words.txt", kWords);
};

TEST_F(SuggestCommandTest, ByScoreOneLinePerUnknownWordWithItsSuggestionsBestFirst) {
  // Serves the last case, where "-" stands between two mentions of this file: the output follows
  // the order of the arguments, with standard input in the middle.
  const std::string file = folder_.WriteFile("text.txt", "wrld\n");
  // In the first case WORLD is known whatever its capitals, 42 is no word, and the hyphen parts
  // help, which is known, from me, which is not. A word without suggestions still gets its line,
  // bare, as me does and as helo does once MinLengthRatio=101 rules everything out. A repeated
  // word is reported each time it occurs.
  const struct {
    std::string input;
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {"Helo, WORLD! 42 help-me\n", {}, "Helo\tHello\thelp\nme\n"},
      {"Helo, WORLD! 42 help-me\n", {"--top", "1"}, "Helo\tHello\nme\n"},
      {"wrld\r\nhelo helo", {}, "wrld\tword\tworld\nhelo\tHello\thelp\nhelo\tHello\thelp\n"},
      {"42 !!\n\nhello World\n", {}, ""},
      {"helo\n", {"--set", "MinLengthRatio=101"}, "helo\n"},
      {"helo\n", {"--set", "MinimumScore=1000"}, "helo\tHello\thelp\n"},  // cuts nothing
      {"helo\n", {file, "-", file}, "wrld\tword\tworld\nhelo\tHello\thelp\nwrld\tword\tworld\n"},
  };
  // Iterates by value because the cases are const and the loop adds to their arguments.
  for (auto c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input) + testing::PrintToString(c.args));
    // Score order needs no ranking data, so no warning about absent data files can upset the check
    // that standard error is empty.
    c.args.insert(c.args.begin(), {"--ranking", "score"});
    const RunOutcome outcome = Suggest(c.input, c.args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "");
  }
}

TEST_F(SuggestCommandTest, RankedFollowTheTypedCaseAndLeaveOutNeverSuggestedEntries) {
  // word and world score 15 and -435 for WRLD, but world is one slip away
  // and word two.
  const std::string frequencies = folder_.WriteFile("f.freq", "word\t100\nworld\t90\nhelp\t99\n");
  // A list with nothing but a comment line. Naming it keeps the run from looking for a list of its
  // own, and it must load without a warning.
  const std::string never = folder_.WriteFile("never.txt", "# none\n");
  // Written in capitals although the entry is help, so the case that uses it also shows that this
  // list is matched without regard to case.
  const std::string never_help = folder_.WriteFile("never-help.txt", "HELP\n");
  // The second case covers how typing shapes the suggestions: WRLD gives WORLD, Wrld gives World,
  // and the mixed wRLD leaves world as the list spells it. In the last case distance and frequency
  // weigh nothing, so the score decides again and word, at 15, precedes world, at -435.
  const struct {
    std::string input;
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {"wrld\n", {}, "wrld\tworld\tword\n"},
      {"WRLD Wrld wRLD\n", {}, "WRLD\tWORLD\tWORD\nWrld\tWorld\tWord\nwRLD\tworld\tword\n"},
      {"helo Helo\n", {}, "helo\thelp\tHello\nHelo\tHello\tHelp\n"},  // small letters ask for no name
      {"helo help\n", {"--never-suggest", never_help}, "helo\tHello\n"},  // typed, it is known
      // Frequency alone can outweigh the distance.
      {"wrld\n", {"--set", "Frequency=1000000"}, "wrld\tword\tworld\n"},
      {"wrld\n", {"--set", "EditDistance=0", "--set", "Frequency=0"}, "wrld\tword\tworld\n"},
  };
  for (auto c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.input) + testing::PrintToString(c.args));
    c.args.insert(c.args.end(), {"--frequencies", frequencies});
    // A case that brings its own --never-suggest keeps it; the others get the empty one, so the
    // option is given once in each run.
    if (std::find(c.args.begin(), c.args.end(), "--never-suggest") == c.args.end()) {
      c.args.insert(c.args.end(), {"--never-suggest", never});
    }
    const RunOutcome outcome = Suggest(c.input, c.args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, "");
  }
}

TEST_F(SuggestCommandTest, MissingOrDamagedRankingDataIsAWarningNotAFailure) {
  const std::string missing = (folder_.path() / "none.freq").string();
  const std::string damaged = folder_.WriteFile("bad.freq", "world\t900\n");
  const std::string never = folder_.WriteFile("never.txt", "");
  // Both files lead to the same order, since world's smaller distance puts it first without
  // frequencies. The warning has to name the file, so the user can tell which one was passed over.
  for (const std::string& frequencies : {missing, damaged}) {
    const RunOutcome outcome =
        Suggest("wrld\n", {"--frequencies", frequencies, "--never-suggest", never});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "wrld\tworld\tword\n");
    EXPECT_NE(outcome.err.find("quenvar: warning: "), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find(frequencies), std::string::npos) << outcome.err;
  }
  // This run names no frequencies either and is warned about them as well, so the check searches
  // for its message instead of comparing the whole text.
  const RunOutcome outcome = Suggest("wrld\n", {"--never-suggest", missing});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.err.find("quenvar: warning: Cannot open file " + missing), std::string::npos)
      << outcome.err;
  // Unnamed, the frequencies are looked for beside the list, not in the
  // places the shipped list is looked for: they count that list's entries.
  const RunOutcome beside = Suggest("wrld\n", {"--never-suggest", never});
  EXPECT_EQ(beside.err, "quenvar: warning: Cannot open file " + (folder_.path() / "QuenvarWrds.freq").string() +
                            ": suggestions ranked without frequencies\n");
}

// The word prose selects american-english-large.txt in the folder vocabularies beside the list,
// while a path selects that very file. Between them the two files know all three typed words: wrld
// and helpt in the first, helo in the second.
TEST_F(SuggestCommandTest, VocabulariesBesideTheListPassWordsOverWithoutBeingSuggested) {
  std::filesystem::create_directories(folder_.path() / "vocabularies");
  folder_.WriteFile("vocabularies/american-english-large.txt", "wrld\nhelpt\n");
  const std::string mine = folder_.WriteFile("mine.txt", "helo\n");
  const std::string never = folder_.WriteFile("never.txt", "");
  // One empty file serves both options. Whatever is said about it on standard error is of no
  // concern, as the lambda below returns standard output alone.
  const std::vector<std::string> ranked = {"--never-suggest", never, "--frequencies", never};
  const auto with = [&](std::vector<std::string> extra) {
    extra.insert(extra.end(), ranked.begin(), ranked.end());
    return Suggest("wrld helo helpt\n", extra).out;
  };
  // What comes out when no vocabulary applies; the later expectations are this text less the lines
  // of the words a vocabulary knows.
  const std::string every = "wrld\tworld\nhelo\thelp\nhelpt\thelp\n";
  EXPECT_EQ(with({"--top", "1"}), every) << "none shipped by default";
  EXPECT_EQ(with({"--top", "1", "--vocabularies", "prose"}), "helo\thelp\n");
  EXPECT_EQ(with({"--top", "1", "--vocabularies", "none"}), every);
  EXPECT_EQ(with({"--top", "1", "--vocabularies", mine}), "wrld\tworld\nhelpt\thelp\n");
  EXPECT_EQ(with({"--top", "1", "--vocabularies", mine + ",prose"}), "");
  // A vocabulary that cannot be found costs a warning, not the run.
  const RunOutcome missing = Suggest("wrld\n", {"--vocabularies", "golang"});
  EXPECT_EQ(missing.status, 0);
  EXPECT_NE(missing.err.find("golang.txt: its words are not accepted"), std::string::npos) << missing.err;
}

// Lines and columns count from 1, and standard input is called "-". Helo follows two blanks and so
// starts at column 3; it fills columns 3 to 6, the tab is column 7, and me starts at 8.
TEST_F(SuggestCommandTest, JsonLinesGiveEachWordsPlaceAndTheScores) {
  const RunOutcome outcome = Suggest("ok\n  Helo\tme\n", {"--json", "--ranking", "score"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::istringstream lines(outcome.out);
  std::vector<nlohmann::json> records;
  for (std::string line; std::getline(lines, line);) records.push_back(nlohmann::json::parse(line));
  // An assertion rather than an expectation, because the checks below index the records.
  ASSERT_EQ(records.size(), 3u) << outcome.out;
  EXPECT_EQ(records[0],
            nlohmann::json::parse(R"({"file": "-", "line": 1, "column": 1, "word": "ok",
                                      "suggestions": []})"));
  EXPECT_EQ(records[1],
            nlohmann::json::parse(R"({"file": "-", "line": 2, "column": 3, "word": "Helo",
                                      "suggestions": [{"word": "Hello", "score": 70},
                                                      {"word": "help", "score": -460}]})"));
  EXPECT_EQ(records[2]["column"], 8);
}

TEST_F(SuggestCommandTest, AWordFarIntoALongLineHasItsColumnInTheWholeLine) {
  // A line past a piece's 64 KiB goes in pieces: each word's column still
  // counts from the start of its line.
  std::string line;
  while (line.size() < 200000) line += "hello world ";
  // Taken before wrld is appended. The filler is 12 bytes long and stops at 200004, the first
  // multiple of 12 not below 200000, so wrld starts at column 200005, more than three pieces in.
  const size_t column = line.size() + 1;
  line += "wrld\n";
  const RunOutcome outcome = Suggest("helo\n" + line + "wrld\n", {"--json", "--ranking", "score", "--jobs", "3"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::istringstream lines(outcome.out);
  std::vector<std::pair<int, size_t>> places;
  for (std::string text; std::getline(lines, text);) {
    const nlohmann::json record = nlohmann::json::parse(text);
    places.emplace_back(record["line"].get<int>(), record["column"].get<size_t>());
  }
  EXPECT_EQ(places, (std::vector<std::pair<int, size_t>>{{1, 1}, {2, column}, {3, 1}}));
}

// In the first case the readable file comes first and would yield a line for helo, yet nothing may
// be printed once a later file cannot be opened. Files that cannot be read give status 1, bad
// arguments status 2.
TEST_F(SuggestCommandTest, ErrorsLeaveStandardOutputEmpty) {
  const std::string file = folder_.WriteFile("text.txt", "helo\n");
  const std::string missing = (folder_.path() / "missing.txt").string();
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"suggest", "--words", words_, file, missing}, 1,
       "quenvar: cannot open input file " + missing + "\n"},
      {{"suggest", "--words", missing, file}, 1, "quenvar: Cannot open file " + missing + "\n"},
      {{"suggest", "--words", words_, "--settings", missing, file}, 1,
       "quenvar: cannot read settings file " + missing + "\n"},
      {{"suggest", "--words", words_, "--top", "0", file}, 2, ""},
      {{"suggest", "--words", words_, "--top", "-1", file}, 2, ""},
      {{"suggest", "--words", words_, "--set", "Nope=1", file}, 2,
       "quenvar: --set: unknown weight 'Nope'\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    // Called directly instead of through Suggest(), since one case needs a word list that does not
    // exist.
    const RunOutcome outcome = RunInProcess(c.args, "helo\n");
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, "");
    // An empty `err` means that the wording is not checked, just the status.
    if (!c.err.empty()) {
      EXPECT_EQ(outcome.err, c.err);
    }
  }
}

}  // namespace
}  // namespace quenvar
