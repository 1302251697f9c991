// quenvar explain, run in-process on small word lists.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/quenvar.h"
#include "testing/run_in_process.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::RunInProcess;
using test_support::RunOutcome;

// Pins the whole text output for a word that must be scored and one found exactly. HELLO's terms
// give 25 + 25 - 10 + 15 + 15 = 70. In the ranking HELP is more frequent, but its gap is 70 -
// (-460) = 530, so its value is 30*93 - 20*530 - 12000 = -19810, below HELLO's 30*90 - 12000 =
// -9300.
TEST(ExplainCommandTest, WorkedExampleTable) {
  test_support::TempDir folder;
  const std::string words = folder.WriteFile("words.txt", "HELLO\nHELP\nWORLD\n");
  const std::string frequencies = folder.WriteFile("words.freq", "HELLO\t90\nHELP\t93\n");
  const std::string never = folder.WriteFile("never.txt", "");
  const RunOutcome outcome =
      RunInProcess({"explain", "--words", words, "--frequencies", frequencies, "--never-suggest",
                    never, "HELO", "hello"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(outcome.out,
            "word: HELO\n"
            "  prepared: HELO (first letter H, last letter O, 4 letters)\n"
            "  exact look-up: not in the word list\n"
            "  2 candidates passing MinLengthRatio 80, in scoring order:\n"
            "    #  candidate  first  last  length  letters  positions  total\n"
            "    1  HELLO         25    25     -10       15         15     70  <- chosen\n"
            "    2  HELP          25   -25      10     -485         15   -460\n"
            "  chosen: HELLO with 70 >= MinimumScore 35: accepted\n"
            "  result: HELLO\n"
            "  ranked: value = 30*frequency - 20*gap - 12000*distance - 12000*capital\n"
            "    rank  entry  score  gap  distance  frequency   value\n"
            "       1  HELLO     70    0         1         90   -9300\n"
            "       2  HELP    -460  530         1         93  -19810\n"
            "\n"
            "word: hello\n"
            "  prepared: HELLO (first letter H, last letter O, 5 letters)\n"
            "  exact look-up: found HELLO, nothing scored\n"
            "  result: HELLO\n");
}

// The row number stays the place in scoring order: in the first case HELP is the only row shown,
// yet it is number 2.
TEST(ExplainCommandTest, TopShowsTheBestFirstAndWeightOptionsApply) {
  test_support::TempDir folder;
  const std::string words = folder.WriteFile("words.txt", "HELLO\nHELP\nWORLD\n");
  // Each case changes one weight for the same word and candidates. With WrongLetter untouched HELP
  // wins with 25 - 25 - 10 + 20 + 20 = 30; with it at 0, HELLO reaches 25 - 25 + 10 + 10 + 15 =
  // 35, just enough for a MinimumScore of 35.
  const struct {
    const char* set;
    const char* shown;
  } cases[] = {
      // HELP's 30 falls short of the raised threshold.
      {"MinimumScore=100",
       "    2  HELP          25   -25     -10       20         20     30  <- chosen\n"
       "  chosen: HELP with 30 < MinimumScore 100: not accepted\n"
       "  result: HELPS (the word as passed in)\n"},
      // Without the penalty for HELLO's O, HELLO beats HELP.
      {"WrongLetter=0",
       "    1  HELLO         25   -25      10       10         15     35  <- chosen\n"
       "  chosen: HELLO with 35 >= MinimumScore 35: accepted\n"
       "  result: HELLO\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    const RunOutcome outcome = RunInProcess({"explain", "--words", words, "--top", "1", "--set", c.set, "HELPS"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string heading =
        "  2 candidates passing MinLengthRatio 80, the 1 best shown:\n"
        "    #  candidate  first  last  length  letters  positions  total\n";
    EXPECT_NE(outcome.out.find(heading + c.shown), std::string::npos) << outcome.out;
  }
}

// Takes the engine's own RecognizeWord as the yardstick: whatever the weights, explain must report
// the same result, and the five terms of each candidate must add up to its total. 30 runs of 5
// words give 150 comparisons.
TEST(ExplainCommandTest, JsonAgreesWithRecognitionOnRandomCases) {
  test_support::TempDir folder;
  // A fixed seed, with draws reduced by % and not by a standard distribution, gives the same cases
  // with every library, so a failure can be repeated.
  std::mt19937 random(17);
  const std::string letters = "ADEHLOPRSTW";
  auto random_word = [&](size_t longest) {
    std::string word;
    // The length is drawn once, from 1 to longest, and letters are appended until it is met, so no
    // word is empty.
    for (size_t length = 1 + random() % longest; word.size() < length;) {
      word += letters[random() % letters.size()];
    }
    return word;
  };
  std::string list;
  for (int i = 0; i < 300; ++i) list += random_word(7) + "\n";
  const std::string words = folder.WriteFile("words.txt", list);
  // Loaded from the same text as the file, so both sides hold the same word list.
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText(list);

  for (int run = 0; run < 30; ++run) {
    WeightSet weights;
    std::vector<std::string> args = {"explain", "--json", "--words", words};
    for (const WeightField& field : kWeightFields) {
      // MinLengthRatio is drawn from 0 to 99, the other weights from -20 to 60. The cast comes
      // before the subtraction, so that a draw of 5 gives -15 and does not wrap around as
      // unsigned.
      const int32_t value = field.name == "MinLengthRatio" ? static_cast<int32_t>(random() % 100)
                                                           : static_cast<int32_t>(random() % 81) - 20;
      weights.*field.member = value;
      args.push_back("--set=" + std::string(field.name) + "=" + std::to_string(value));
    }
    std::vector<std::string> asked;
    for (int w = 0; w < 5; ++w) asked.push_back(random_word(8));
    args.insert(args.end(), asked.begin(), asked.end());
    const RunOutcome outcome = RunInProcess(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const nlohmann::json json = nlohmann::json::parse(outcome.out);
    EXPECT_EQ(json["weights"]["RightLetter"], weights.RightLetter);
    ASSERT_EQ(json["words"].size(), asked.size());
    for (size_t w = 0; w < asked.size(); ++w) {
      const nlohmann::json& word = json["words"][w];
      SCOPED_TRACE(asked[w]);
      EXPECT_EQ(word["result"], dictionary.RecognizeWord(asked[w], weights));
      // Holds because --top is not given: the count covers all candidates, the array just those
      // shown.
      EXPECT_EQ(word["candidate_count"], word["candidates"].size());
      // Starts at -1 because a candidate is chosen only when it scores above that. Totals of -5
      // and 12 leave 12 to compare; with -5 and -20 best stays -1 and best_score is not checked.
      int32_t best = -1;
      for (const nlohmann::json& candidate : word["candidates"]) {
        const int32_t total = candidate["total"];
        EXPECT_EQ(total, candidate["first_letter"].get<int32_t>() +
                             candidate["last_letter"].get<int32_t>() +
                             candidate["length"].get<int32_t>() +
                             candidate["letters"].get<int32_t>() +
                             candidate["positions"].get<int32_t>());
        best = std::max(best, total);
      }
      if (!word["candidates"].empty() && best > -1) {
        EXPECT_EQ(word["best_score"], best);
      }
    }
  }
}

// Status 1 stands for a failure while running, status 2 for a command line that does not parse.
TEST(ExplainCommandTest, ErrorsLeaveStandardOutputEmpty) {
  test_support::TempDir folder;
  const std::string missing = (folder.path() / "missing.txt").string();
  const RunOutcome no_list = RunInProcess({"explain", "--words", missing, "HELO"});
  EXPECT_EQ(no_list.status, 1);
  EXPECT_EQ(no_list.out, "");
  EXPECT_EQ(no_list.err, "quenvar: Cannot open file " + missing + "\n");

  // The list is missing here too, yet the status is 2: the absent WORD is noticed before the list
  // is loaded.
  const RunOutcome no_word = RunInProcess({"explain", "--words", missing});
  EXPECT_EQ(no_word.status, 2);
  EXPECT_EQ(no_word.out, "");

  const RunOutcome bad_top = RunInProcess({"explain", "--top", "x", "HELO"});
  EXPECT_EQ(bad_top.status, 2);
  EXPECT_EQ(bad_top.out, "");
}

}  // namespace
}  // namespace quenvar
