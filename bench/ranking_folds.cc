// How the ranking weights fare on misspellings they were not fitted to:
// the ranking fit cross-validated over folds, with and without the
// Capitals weight, under the recognition weights of a settings file.
//
//   build/bin/ranking_folds [PAIRS.tsv [SETTINGS.INI [FOLDS]]]
//
// Defaults: ../shared/data/misspellings-wikipedia.tsv, examples/tuned.INI, 5.
// Prints each fold's fitted weights and its held-out top-1 and top-5, and
// their means, for the fit without Capitals (held at 0) and with it; then
// the settings file's own ranking weights on all cases, with Capitals at a
// few multiples of EditDistance.
#include <cmath>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "speller/speller.h"
#include "testing/shipped_list.h"
#include "tuning/holdout_split.h"
#include "tuning/pairs_file.h"
#include "tuning/ranking_fit.h"

namespace {

using namespace quenvar;

struct Figures {
  std::vector<double> top1, top5;
};

double Mean(const std::vector<double>& values) {
  return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

double Spread(const std::vector<double>& values) {
  const double mean = Mean(values);
  double sum = 0;
  for (double value : values) sum += (value - mean) * (value - mean);
  return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

Figures CrossValidate(const std::vector<RankingCase>& cases, uint32_t folds, const char* name) {
  const std::vector<uint32_t> fold_of = AssignFolds(cases.size(), folds);
  Figures figures;
  for (uint32_t fold = 0; fold < folds; ++fold) {
    std::vector<uint32_t> train, held;
    for (uint32_t i = 0; i < cases.size(); ++i) (fold_of[i] == fold ? held : train).push_back(i);
    const RankingWeights fitted = FitRanking(cases, train);
    const RankingTally tally = CountRanking(cases, held, fitted);
    figures.top1.push_back(100.0 * static_cast<double>(tally.top1) / static_cast<double>(tally.cases));
    figures.top5.push_back(100.0 * static_cast<double>(tally.top5) / static_cast<double>(tally.cases));
    std::printf("%-16s fold %u: ScoreGap=%d EditDistance=%d Frequency=%d Capitals=%d  held out top-1 %.1f%%, top-5 %.1f%%\n",
                name, fold + 1, fitted.ScoreGap, fitted.EditDistance, fitted.Frequency, fitted.Capitals,
                figures.top1.back(), figures.top5.back());
  }
  std::printf("%-16s mean held out: top-1 %.1f%% +- %.1f, top-5 %.1f%% +- %.1f (%zu cases)\n", name,
              Mean(figures.top1), Spread(figures.top1), Mean(figures.top5), Spread(figures.top5), cases.size());
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string pairs_file = argc > 1 ? argv[1] : QUENVAR_MISSPELLINGS_TSV;
  const std::string settings = argc > 2 ? argv[2] : test_support::TunedSettingsPath();
  const uint32_t folds = argc > 3 ? static_cast<uint32_t>(std::stoul(argv[3])) : 5;
  std::printf("$ ranking_folds %s %s %u\n", pairs_file.c_str(), settings.c_str(), folds);
  std::vector<std::string> warnings;
  const Speller speller(LoadSpellerWords({.words = test_support::ShippedWordListPath()}, {}, warnings),
                        SettingsFile(settings).Read({}));
  const WeightSet& weights = speller.Weights();
  const SuggestionRanker ranker = speller.Ranker();
  const std::vector<WordPair> pairs = ReadPairFiles({pairs_file}).pairs;
  std::vector<uint32_t> of_pair;
  std::vector<RankingCase> cases = RankingCases(ranker, pairs, weights, 4, of_pair);
  std::vector<RankingCase> without = cases;
  for (RankingCase& ranking_case : without) {
    for (RankedCandidate& candidate : ranking_case.candidates) candidate.unasked_capital = false;
  }
  CrossValidate(without, folds, "without Capitals");
  CrossValidate(cases, folds, "with Capitals");
  // The settings file's own ranking weights on every case, with Capitals
  // put at a few multiples of a slip.
  const RankingWeights& own = speller.Ranking();
  std::vector<uint32_t> all(cases.size());
  std::iota(all.begin(), all.end(), 0u);
  for (const double slips : {0.0, 0.5, 1.0, 2.0, 4.0}) {
    RankingWeights ranking = own;
    ranking.Capitals = static_cast<int32_t>(slips * ranking.EditDistance);
    const RankingTally tally = CountRanking(cases, all, ranking);
    std::printf("ScoreGap=%d EditDistance=%d Frequency=%d Capitals=%d on all: top-1 %zu (%.1f%%), top-5 %zu (%.1f%%)\n",
                ranking.ScoreGap, ranking.EditDistance, ranking.Frequency, ranking.Capitals, tally.top1,
                100.0 * static_cast<double>(tally.top1) / static_cast<double>(tally.cases), tally.top5,
                100.0 * static_cast<double>(tally.top5) / static_cast<double>(tally.cases));
  }
  return 0;
}
