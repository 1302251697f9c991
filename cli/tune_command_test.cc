// quenvar tune, run in-process on a small case the defaults get wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/context_model_file.h"
#include "engine/file_bytes.h"
#include "engine/testing/context_world.h"
#include "settings/settings_file.h"
#include "testing/run_in_process.h"
#include "testing/settings_text.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using test_support::RunInProcess;
using test_support::RunOutcome;

// Every misspelling lacks a letter that its word holds once and it holds
// nowhere else, so the default WrongLetter rules out every right word.
constexpr char kWords[] =
    "world\nplanet\ngarden\nmachine\nriver\nwinter\nsilver\nnumber\nmother\nfather\n"
    "order\ntiger\nflower\npower\nwater\n"
    "word\nplane\ngrain\nmarine\nrover\nwinner\nsliver\nlumber\nmoth\nfeather\n"
    "older\ntile\nflow\npore\nwait\n";
// Each line is the misspelling, a tab, then the right word. The figures in the tests below follow
// from there being 15 lines: five folds hold out 3 each and search on the other 12, and 16 folds
// are one too many. Adding or dropping a pair changes them.
constexpr char kPairs[] =
    "wrld\tworld\nplnet\tplanet\ngrden\tgarden\nmchine\tmachine\nrivr\triver\n"
    "wintr\twinter\nsilvr\tsilver\nnumbr\tnumber\nmothr\tmother\nfathr\tfather\n"
    "ordr\torder\ntigr\ttiger\nflowr\tflower\npowr\tpower\nwatr\twater\n";

/// The summary line's correct count of `evaluate` with `settings`.
std::string EvaluateSummary(const std::string& words, const std::string& pairs,
                            const std::vector<std::string>& settings) {
  std::vector<std::string> args = {"evaluate", "--words", words, pairs};
  args.insert(args.end(), settings.begin(), settings.end());
  const RunOutcome outcome = RunInProcess(args);
  // The output ends in a newline, at size() - 1, so the search starts one character earlier and
  // finds the newline before the last line. When there is none, npos + 1 wraps to 0 and the whole
  // output is returned, so one-line output works too.
  const size_t last_line = outcome.out.rfind('\n', outcome.out.size() - 2);
  return outcome.out.substr(last_line + 1);
}

TEST(TuneCommandTest, FindsWeightsThatFixWhatTheDefaultsGetWrong) {
  test_support::TempDir folder;
  const std::string words = folder.WriteFile("words.txt", kWords);
  const std::string pairs = folder.WriteFile("pairs.tsv", kPairs);
  const std::string out_file = (folder.path() / "tuned.INI").string();
  // The baseline: 12 of 15 right words are already the first suggestion (80.0%), yet no pair is
  // corrected. The evaluate run at the end of this test also passes --ranking score, so the two
  // summaries differ only by the settings file that tune wrote.
  EXPECT_EQ(EvaluateSummary(words, pairs, {"--ranking", "score"}),
            "15 pairs: 0 correct (0.0%), 15 unchanged, 0 wrong; top-1 80.0%, top-3 100.0%, "
            "top-5 100.0%\n");

  const RunOutcome outcome = RunInProcess({"tune", "--words", words, "--restarts", "1",
                               "--jobs", "2", "--out", out_file, pairs});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // Progress goes to standard error, and only the fixed start of a line is matched. The last
  // fold's text stops before its round number, so the test doesn't depend on how many rounds that
  // search takes.
  for (const char* progress : {"fold 1/5, round 1, descent 1: best ", "fold 5/5, round "}) {
    EXPECT_NE(outcome.err.find(progress), std::string::npos) << outcome.err;
  }
  // The run names no --folds, so these figures also pin the default of five: 15 pairs split into
  // 12 searched and 3 held out. A mean of 100.0% means that every fold got its held-out pairs
  // right, so the folds tie and the first one is expected to supply the final set.
  for (const char* figures :
       {": 15 tuned on, 0 held out for testing\n",
        "start: 0.0% (0/15) correct, top-1 80.0%, top-3 100.0%, top-5 100.0%\n",
        "   5  100.0% (12/12)  100.0% (3/3) ",
        "cross-validated: 100.0% correct held out, mean ± standard deviation of 5 folds",
        "final set: fold 1's result, the best held out\n"
        "  on the 15 pairs tuned on: 100.0% (15/15) correct",
        "ranking: fitted to the 15 one-word pairs whose right word is among the 20 best by score\n",
        "ranking weights: fold "}) {
    EXPECT_NE(outcome.out.find(figures), std::string::npos) << figures << "\n" << outcome.out;
  }

  // The file holds what was printed, exactly as 'weights' prints a set, and
  // evaluate with it agrees with what tune found.
  const std::string written = test_support::ReadText(out_file);
  EXPECT_TRUE(written.starts_with("[Weights]\nRightFirstLet=")) << written;
  EXPECT_NE(written.find("\n[Ranking]\nScoreGap="), std::string::npos) << written;
  // The printed set must be the last thing on standard output, after a blank line, and equal to
  // the file byte for byte. Anything printed after it breaks this check.
  EXPECT_TRUE(outcome.out.ends_with("\n\n" + written)) << outcome.out;
  // A round trip: reading the file and printing it again must give the same text, so no weight is
  // lost or changed on the way through the settings parser.
  EXPECT_EQ(RunInProcess({"weights", "--settings", out_file}).out, written);
  EXPECT_EQ(EvaluateSummary(words, pairs, {"--settings", out_file, "--ranking", "score"}),
            "15 pairs: 15 correct (100.0%), 0 unchanged, 0 wrong; top-1 100.0%, top-3 100.0%, "
            "top-5 100.0%\n");
}

TEST(TuneCommandTest, TestPairsStayOutOfTheFoldsAndOneFoldIsOneSearch) {
  test_support::TempDir folder;
  const std::string words = folder.WriteFile("words.txt", kWords);
  const std::string pairs = folder.WriteFile("pairs.tsv", kPairs);
  // In the first case 40% of 15 pairs is 6 kept for testing, which leaves 9 for three folds: each
  // searches on 6 and holds out 3. The text that must be absent would begin a row for a fourth
  // fold. With a single fold there is nothing to compare, so the heading of the fold table must be
  // absent instead.
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> shown;
    std::string not_shown;
  } cases[] = {
      {{"--holdout", "40", "--folds", "3"},
       {": 9 tuned on, 6 held out for testing\n", "start: 0.0% (0/9) correct",
        "   3  100.0% (6/6)", "  on the 6 test pairs: "},
       "   4  "},
      {{"--folds", "1"},
       {"final set: the search on all 15 pairs\n", "search: 1 search, "},
       "fold  searched on"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"tune", "--words", words, "--restarts", "0", pairs};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const RunOutcome outcome = RunInProcess(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    for (const std::string& shown : c.shown) {
      EXPECT_NE(outcome.out.find(shown), std::string::npos) << shown << "\n" << outcome.out;
    }
    EXPECT_EQ(outcome.out.find(c.not_shown), std::string::npos) << outcome.out;
  }
}

TEST(TuneCommandTest, ErrorsComeBeforeTheSearchAndLeaveStandardOutputEmpty) {
  test_support::TempDir folder;
  const std::string words = folder.WriteFile("words.txt", kWords);
  const std::string pairs = folder.WriteFile("pairs.tsv", kPairs);
  // The folder in this path is never created, so opening the output file fails.
  const std::string unwritable = (folder.path() / "no folder" / "tuned.INI").string();
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"tune", "--words", words, "--out", unwritable, pairs},
       1,
       "quenvar: Unable to write to " + unwritable + "\n"},
      {{"tune", "--words", words, (folder.path() / "none.tsv").string()},
       1,
       "quenvar: cannot read pairs file " + (folder.path() / "none.tsv").string() + "\n"},
      {{"tune", "--words", words, folder.WriteFile("empty.tsv", "")},
       1,
       "quenvar: no pairs to tune on\n"},
      {{"tune", "--words", words, "--folds", "16", pairs},
       1,
       "quenvar: 15 pairs are too few for 16 folds\n"},
  };
  // Standard error is compared whole, not searched. A single progress line before the message
  // would fail the test, which is how it shows that the error came before the search began.
  for (const auto& c : cases) {
    const RunOutcome outcome = RunInProcess(c.args);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, c.err);
  }
  // Values outside the accepted ranges are usage errors with status 2, unlike the file and data
  // errors above with status 1. Zero restarts is valid, as the fold test uses it, so -1 is the
  // nearest bad value there. The equals sign ties a negative number to its option.
  for (const char* bad : {"--holdout=91", "--holdout=-1", "--restarts=-1", "--jobs=0", "--folds=0"}) {
    const RunOutcome outcome = RunInProcess({"tune", "--words", words, bad, pairs});
    EXPECT_EQ(outcome.status, 2) << bad;
    EXPECT_EQ(outcome.out, "") << bad;
  }
}

TEST(TuneCommandTest, FitsTheContextWeightsAloneToSentences) {
  const test_support::ContextWorld world;
  test_support::TempDir folder;
  std::string words, frequencies;
  // Writes the in-memory world out as the files the command reads. One index serves both the word
  // and its frequency, so the two files list the same words in the same order.
  for (size_t i = 0; i < world.dictionary.WordCount(); ++i) {
    words += std::string(world.dictionary.Word(i)) + "\n";
    frequencies += std::string(world.dictionary.Word(i)) + "\t" + std::to_string(world.data.frequencies.Of(i)) + "\n";
  }
  const std::vector<std::string> files = {
      "--words", folder.WriteFile("words.txt", words), "--frequencies", folder.WriteFile("words.freq", frequencies),
      "--never-suggest", folder.WriteFile("never.txt", ""), "--context",
      folder.WriteFile("world.model", ContextFileBytes(world.model.Tables()))};
  const std::string right = folder.WriteFile(
      "right.txt", "I want to go from here\nthe foot of the stair\nwe did not go in\nthis is not a primary aim\n");
  const std::string typed = folder.WriteFile(
      "typed.json", R"([["I", "wnat", "to", "go", "form", "here"], ["teh", "foot", "op", "the", "stair"],)"
                    R"( ["we", "dd", "not", "go", "in"], ["this", "is", "nto", "", "primary", "aim"]])");
  const std::string out_file = (folder.path() / "context.INI").string();
  std::vector<std::string> args = {"tune", "--sentences", right, typed, "--folds", "2", "--jobs", "2", "--out", out_file};
  args.insert(args.end(), files.begin(), files.end());
  // A start that keeps every word: the fit has all to gain.
  args.insert(args.end(), {"--set", "KeepUnlisted=50000000", "--set", "KeepListed=50000000"});
  const RunOutcome outcome = RunInProcess(args);
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  // The start figure can be worked out by hand: the four sentences have 6 + 5 + 5 + 6 = 22 words,
  // of which 2 + 2 + 1 + 2 = 7 are typed wrong, and 7/22 is 31.82%. Weights that keep every word
  // as typed fix none and break none.
  for (const char* shown : {"context: fitted to 4 sentences (0 passed over: their words do not pair up)\n",
                            "context weights: fold ", "  (the start weights: wrong 31.82%, fixed 0.00%, broken 0.00% of 22 words)\n"}) {
    EXPECT_NE(outcome.out.find(shown), std::string::npos) << shown << "\n" << outcome.out;
  }
  EXPECT_NE(outcome.err.find("context, fold 2/2, pass 1: "), std::string::npos) << outcome.err;
  const std::string written = ReadWholeFile(out_file, kSettingsFile);
  // No PAIRS were given, so only the context weights are fitted, and the file must open with the
  // default text unchanged before its [Context] section.
  EXPECT_TRUE(written.starts_with(test_support::kDefaultSettingsText)) << "the eleven weights as given";
  EXPECT_NE(written.find("\n[Context]\nNeighbours="), std::string::npos) << written;
  EXPECT_TRUE(outcome.out.ends_with("\n\n" + written)) << outcome.out;
  EXPECT_EQ(RunInProcess({"weights", "--settings", out_file}).out, written);

  // With --context-only, the misspellings of PAIRS count as sentences too.
  const std::string pairs = folder.WriteFile("pairs.tsv", "wnat\twant\nteh\tthe\nalot\ta lot\n");
  // PAIRS has three lines but the expected count is 2; "a lot" is the only right side made of two
  // words. --sentences takes two files, the right text first and the typed one second, so PAIRS
  // stands before it.
  args = {"tune", "--context-only", pairs, "--sentences", right, typed, "--folds", "1", "--jobs", "2"};
  args.insert(args.end(), files.begin(), files.end());
  const RunOutcome with_pairs = RunInProcess(args);
  ASSERT_EQ(with_pairs.status, 0) << with_pairs.err;
  EXPECT_NE(with_pairs.out.find("context: fitted to 4 sentences (0 passed over: their words do not pair up) and 2 "
                                "misspellings of PAIRS, each a sentence\n"),
            std::string::npos)
      << with_pairs.out;
  EXPECT_NE(with_pairs.out.find(test_support::kDefaultSettingsText), std::string::npos) << "the eleven as given";
  // This line heads the result of the weight search in the first test, so its absence shows that
  // the search was not run even though PAIRS was given.
  EXPECT_EQ(with_pairs.out.find("final set:"), std::string::npos) << with_pairs.out;

  const RunOutcome neither = RunInProcess({"tune", "--words", files[1]});
  EXPECT_EQ(neither.status, 2);
  EXPECT_EQ(neither.err, "quenvar: tune needs PAIRS or --sentences\n");
  // Only the word list is taken from `files`, at index 1, because the full list would bring its
  // own --context. The model path names a file that was never written, which is a file error (1),
  // not a usage error (2).
  args = {"tune", "--sentences", right, typed, "--words", files[1], "--context", (folder.path() / "none").string()};
  EXPECT_EQ(RunInProcess(args).status, 1) << "no model to fit to";
}

}  // namespace
}  // namespace quenvar
