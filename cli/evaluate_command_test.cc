// quenvar evaluate, run in-process on a small fixture.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "testing/run_in_process.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::RunInProcess;
using test_support::RunOutcome;

// Hello is capitalized on purpose: results carry the entry's own spelling, so helo comes back as
// Hello and still has to match hello and HELLO.
constexpr char kWords[] = "Hello\nhelp\nworld\nhelped\nword\n";

// Two right, two left alone (one of them an entry itself), two replaced by
// the same wrong entry, one correct word that is no entry, one line that is
// no pair. Among the suggestions, world comes second for wrld (after word),
// help second for helo, and helped never for help, which is an entry.
constexpr char kPairs[] =
    "helo\thello\n"
    "wrld\tworld\n"
    "helo\thelp\n"
    "help\thelped\n"
    "abouta\tabout a\n"
    "no pair here\n"
    "\n"
    "HELO\tHELLO\r\n"
    "Helo \thelp\n";

class EvaluateCommandTest : public testing::Test {
 protected:
  // Names the fixture's word list on each run, so no test depends on a list found in the default
  // places. `extra` follows the pairs file.
  RunOutcome Evaluate(std::vector<std::string> extra) const {
    std::vector<std::string> args = {"evaluate", "--words", words_, pairs_};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunInProcess(args);
  }

  // Must stay the first member: words_ and pairs_ are initialized after it, by writing into this
  // folder, and it is destroyed after them.
  test_support::TempDir folder_;
  const std::string words_ = folder_.WriteFile("words.txt", kWords);
  const std::string pairs_ = folder_.WriteFile("pairs.tsv", kPairs);
};

TEST_F(EvaluateCommandTest, CountsEachOutcomeAndEndsWithTheSummary) {
  // Score order keeps the ranked rows out, so top-5 is followed directly by the speed row and the
  // summary ends after the plain top-5.
  const RunOutcome outcome = Evaluate({"--failures", "2", "--ranking", "score"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // Shows that neither a progress bar nor a warning was written.
  EXPECT_EQ(outcome.err, "");
  const std::string& out = outcome.out;
  // The 8 read are 6 evaluated and 2 skipped; the blank line is not counted. helo and HELO give
  // the 2 correct, 2 / 6 = 33.3%. The top-3 count adds wrld and both pairs wanting help, 5 / 6 =
  // 83.3%. The comparison stops at "speed" because the figure after it varies from run to run.
  EXPECT_TRUE(out.starts_with("pairs read  8\n"
                              "skipped     2  1 correct word not in the word list (e.g. " +
                              pairs_ + ":5 'about a')\n"
                              "               1 malformed lines (e.g. " + pairs_ + ":6)\n"
                              "evaluated   6\n"
                              "correct     2   33.3%\n"
                              "unchanged   2   33.3%  (1 misspellings are entries themselves: "
                              "no weights change them)\n"
                              "wrong       2   33.3%\n"
                              "top-1       2   33.3%  right word first among the suggestions\n"
                              "top-3       5   83.3%  among the first 3\n"
                              "top-5       5   83.3%  among the first 5\n"
                              "speed"))
      << out;
  // "helo" and "Helo " with its blank fall into one row with count 2. wrld and help both fail
  // once, and the limit of 2 leaves help out.
  EXPECT_NE(out.find("Most frequent failures:\n"
                     "  count  misspelling  correct  result  outcome\n"
                     "      2  helo         help     Hello   wrong\n"
                     "      1  wrld         world    WRLD    unchanged\n"
                     "\n"),
            std::string::npos)
      << out;
  EXPECT_TRUE(out.ends_with("\n6 pairs: 2 correct (33.3%), 2 unchanged, 2 wrong; "
                            "top-1 33.3%, top-3 83.3%, top-5 83.3%\n"))
      << out;
}

// The two words share one frequency, so what lifts world above word must come from the other parts
// of the ranking.
TEST_F(EvaluateCommandTest, RankedFiguresStandBesideTheScoreOrder) {
  // wrld: by score word comes before world, ranked world comes first.
  const std::string frequencies = folder_.WriteFile("f.freq", "world\t50\nword\t50\n");
  // Both data files are named, though this one is empty, so that installed ones cannot sway the
  // figures.
  const std::string never = folder_.WriteFile("never.txt", "");
  const RunOutcome outcome =
      Evaluate({"--frequencies", frequencies, "--never-suggest", never, "--failures", "0"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string& out = outcome.out;
  // Moving world to the front raises top-1 from 2 to 3. Top-5 stays at 5, since re-ordering brings
  // no new word into this short list.
  for (const char* row : {"\ntop-1         2   33.3%  right word first among the suggestions\n",
                          "\nranked top-1  3   50.0%  right word first once suggestions are ranked\n",
                          "\nranked top-5  5   83.3%  among the first 5 ranked\n",
                          "; ranked top-1 50.0%, top-3 83.3%, top-5 83.3%\n"}) {
    EXPECT_NE(out.find(row), std::string::npos) << row << "\n" << out;
  }
  const RunOutcome json =
      Evaluate({"--json", "--frequencies", frequencies, "--never-suggest", never, "--set", "Frequency=7"});
  // The parser throws on anything that is not JSON, so a failed run fails the test here even
  // without a status check.
  const nlohmann::json parsed = nlohmann::json::parse(json.out);
  EXPECT_EQ(parsed["ranked"]["top1"], 3);
  EXPECT_EQ(parsed["ranking_weights"]["Frequency"], 7);
  EXPECT_FALSE(nlohmann::json::parse(Evaluate({"--json", "--ranking", "score"}).out).contains("ranked"));
}

TEST_F(EvaluateCommandTest, JsonHoldsTheSameCountsAndTheWeightsUsed) {
  // One thread here and the default number elsewhere: the counts must not depend on it.
  const RunOutcome outcome = Evaluate({"--json", "--jobs", "1", "--set", "WrongLetter=0"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const nlohmann::json json = nlohmann::json::parse(outcome.out);
  EXPECT_EQ(json["pairs_read"], 8);
  EXPECT_EQ(json["skipped_not_in_word_list"], 1);
  EXPECT_EQ(json["skipped_malformed"], 1);
  EXPECT_EQ(json["pairs"], 6);
  // Without the penalty for its O, WORD is taken for WRLD.
  EXPECT_EQ(json["correct"], 2);
  // wrld moves from unchanged to wrong, so 2 and 2 become 1 and 3 while correct stays at 2.
  EXPECT_EQ(json["unchanged"], 1);
  EXPECT_EQ(json["wrong"], 3);
  // Exact comparison works because the value is rounded to one decimal before it is stored.
  EXPECT_EQ(json["correct_percent"], 33.3);
  EXPECT_EQ(json["top1"], 2);
  EXPECT_EQ(json["top3"], 5);
  EXPECT_EQ(json["top5"], 5);
  EXPECT_EQ(json["top3_percent"], 83.3);
  EXPECT_EQ(json["weights"]["WrongLetter"], 0);
  EXPECT_EQ(json["skipped"].size(), 2u);
  // Pairs missing from the word list are written before malformed lines, whatever their order in
  // the file, so index 1 is the malformed one.
  EXPECT_EQ(json["skipped"][1]["reason"], "malformed line");
  // Four pairs fail, but the two helo pairs wanting help share an entry.
  ASSERT_EQ(json["failures"].size(), 3u);
  EXPECT_EQ(json["failures"][0]["count"], 2);
  EXPECT_EQ(json["failures"][1]["result"], "word");
}

TEST_F(EvaluateCommandTest, ErrorsLeaveStandardOutputEmpty) {
  const std::string missing = (folder_.path() / "missing.tsv").string();
  // The readable file comes first, to show that nothing is printed for it once a later one fails.
  const RunOutcome no_file = RunInProcess({"evaluate", "--words", words_, pairs_, missing});
  EXPECT_EQ(no_file.status, 1);
  EXPECT_EQ(no_file.out, "");
  EXPECT_EQ(no_file.err, "quenvar: cannot read pairs file " + missing + "\n");

  // Usage errors exit with 2, unreadable files with 1. The last two cases name no word list, so
  // they must be rejected before one is needed.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"evaluate", "--words", words_},
        std::vector<std::string>{"evaluate", pairs_, "--jobs", "0"},
        std::vector<std::string>{"evaluate", pairs_, "--set", "Nope=1"}}) {
    const RunOutcome usage = RunInProcess(args);
    EXPECT_EQ(usage.status, 2) << usage.err;
    EXPECT_EQ(usage.out, "");
  }
}

}  // namespace
}  // namespace quenvar
