// quenvar correct --ranking best --no-context, run in-process on a small
// word list: each word's first ranked suggestion, its neighbours aside.
#include "cli/ranked_correction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/run_in_process.h"
#include "testing/shipped_list.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::RunInProcess;
using test_support::RunOutcome;

TEST(RankedCorrectionTest, ReplacesByTheFirstRankedSuggestionWithinReach) {
  test_support::TempDir folder;
  const std::string words = folder.WriteFile("words.txt", "the\ntech\nthis\nthesis\nParis\nunderwear\n");
  const std::string frequencies = folder.WriteFile("f.freq", "the\t124\nthis\t112\nthesis\t45\ntech\t40\n");
  const std::string never = folder.WriteFile("never.txt", "");
  // The tuned weights put thesis before this and tech before the.
  const std::vector<std::string> common = {"correct", "--words", words, "--frequencies", frequencies,
                                           "--never-suggest", never, "--settings",
                                           test_support::TunedSettingsPath()};
  const struct {
    std::string input;
    std::string ranked;
    std::string by_score;
  } cases[] = {
      // Ranked, in the case typed; as the window does, as listed.
      {"Thiss is teh\n", "This IS the\n", "thesis IS tech\n"},
      {"paris, PARIS!\n", "Paris PARIS\n", "Paris Paris\n"},
      // Too many slips from every entry: kept, in capitals, not made into one.
      {"underwhere qzxv\n", "underwear QZXV\n", "underwear QZXV\n"},
      {"Zwquenvar\n", "ZWQUENVAR\n", "underwear\n"},
      {"\n  \n42\n", "\n\n\n", "\n\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    std::vector<std::string> ranked = common;
    ranked.insert(ranked.end(), {"--ranking", "best", "--no-context"});
    RunOutcome outcome = RunInProcess(ranked, c.input);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.ranked);
    std::vector<std::string> by_score = common;
    by_score.push_back("--as-window");
    outcome = RunInProcess(by_score, c.input);
    EXPECT_EQ(outcome.out, c.by_score) << "as the window does, by the order of the eleven weights";
  }
}

TEST(RankedCorrectionTest, MinimumScoreStillDecidesWhetherAnythingIsReplaced) {
  test_support::TempDir folder;
  const std::string words = folder.WriteFile("words.txt", "the\nthis\n");
  const RunOutcome outcome = RunInProcess(
      {"correct", "--words", words, "--ranking", "best", "--no-context", "--set", "MinimumScore=100000"},
      "teh\n");
  EXPECT_EQ(outcome.out, "TEH\n");
}

}  // namespace
}  // namespace quenvar
