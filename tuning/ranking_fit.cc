/*
 * Fits the weights that order suggestions by trying a fixed grid on misspellings whose right word
 * is known. Pairs first become cases, which hold their candidates and features, so that trying
 * another ranking costs a recount and no new search of the dictionary. Everything after that
 * passes indexes into the one vector of cases: the folds, the test cases and the tallies. A
 * ranking is judged by the place it gives the right word, and the same comparison of tallies
 * serves the grid search and the choice among folds.
 */
#include "tuning/ranking_fit.h"

#include <array>
#include <optional>
#include <string_view>

#include "engine/split_words.h"
#include "engine/text.h"
#include "tuning/cross_validation.h"
#include "tuning/parallel_chunks.h"

namespace quenvar {
namespace {

// Finer where the fitted ratios fall, coarser beyond.
constexpr std::array<int32_t, 33> kGrid = {0,   1,   2,   3,   4,   5,   6,   8,    10,   12,  15,
                                           20,  25,  30,  40,  50,  60,  80,  100,  120,  150, 200,
                                           250, 300, 400, 500, 600, 800, 1000, 1500, 2000, 3000, 5000};
constexpr int32_t kFixedEditDistance = 1000;
// Capitals in steps of a quarter slip to eight slips: each value costs a
// whole grid of the other two, so the steps are few.
constexpr std::array<int32_t, 7> kCapitalsGrid = {0, 250, 500, 1000, 2000, 4000, 8000};

/// The one word of `misspelling`, or nothing when it holds none or several.
std::optional<std::string_view> OnlyWord(std::string_view misspelling) {
  // A later word overwrites an earlier one, so the count decides: "teh tehc" leaves "tehc" here
  // with a count of 2, and nothing is returned.
  std::optional<std::string_view> only;
  int words = 0;
  ForEachWord(misspelling, [&](std::string_view word) {
    only = word;
    ++words;
  });
  if (words != 1) return std::nullopt;
  return only;
}

}  // namespace

std::vector<RankingCase> RankingCases(const SuggestionRanker& ranker, std::span<const WordPair> pairs,
                                      const WeightSet& weights, unsigned jobs,
                                      std::vector<uint32_t>& of_pair) {
  // One slot for each pair: the chunks do not overlap, so threads write without a lock, and the
  // order of the pairs survives whichever thread finishes first.
  std::vector<std::optional<RankingCase>> found(pairs.size());
  ForEachChunk(pairs.size(), 64, jobs, {}, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      const std::optional<std::string_view> word = OnlyWord(pairs[i].misspelling);
      if (!word) continue;
      RankingCase ranking_case;
      // The features do not depend on the ranking weights; the order does
      // not matter here.
      ranking_case.candidates = ranker.Rank(*word, kRankedCandidates, weights, RankingWeights{0, 0, 0, 0});
      for (size_t c = 0; c < ranking_case.candidates.size(); ++c) {
        // A pair whose word already is the right one makes no case.
        if (SameText(ranking_case.candidates[c].suggestion.text, pairs[i].correct) &&
            !SameText(*word, pairs[i].correct)) {
          ranking_case.right = c;
          found[i] = std::move(ranking_case);
          // Needed after the move, since the loop's condition would otherwise read the case just
          // moved from.
          break;
        }
      }
    }
  });
  std::vector<RankingCase> cases;
  // Filled in step with `cases`, so old contents would shift the match. If pairs 0 and 3 make
  // cases, this ends as {0, 3} and case 1 belongs to pair 3.
  of_pair.clear();
  for (size_t i = 0; i < found.size(); ++i) {
    if (!found[i]) continue;
    cases.push_back(std::move(*found[i]));
    of_pair.push_back(static_cast<uint32_t>(i));
  }
  return cases;
}

size_t RightPlace(const RankingCase& ranking_case, const RankingWeights& ranking) {
  const std::vector<RankedCandidate>& candidates = ranking_case.candidates;
  const int64_t right = RankingValue(candidates[ranking_case.right], ranking);
  size_t place = 0;
  for (size_t c = 0; c < candidates.size(); ++c) {
    const int64_t value = RankingValue(candidates[c], ranking);
    // No sorting is needed to find the place. With values 7, 5, 5, 3 and the right entry at index
    // 2, the 7 and the earlier 5 count, giving place 2; the right entry never counts itself.
    if (value > right || (value == right && c < ranking_case.right)) ++place;
  }
  return place;
}

RankingTally CountRanking(std::span<const RankingCase> cases, std::span<const uint32_t> which,
                          const RankingWeights& ranking) {
  RankingTally tally;
  for (const uint32_t i : which) {
    const size_t place = RightPlace(cases[i], ranking);
    ++tally.cases;
    // The comparisons add 0 or 1, and the counts nest: place 3 adds to top5 alone, place 0 to all
    // three.
    tally.top1 += place < 1;
    tally.top3 += place < 3;
    tally.top5 += place < 5;
  }
  return tally;
}

// Equal counts give false both ways, which lets a search keep what it found first.
bool RanksBetter(const RankingTally& a, const RankingTally& b) {
  if (a.top1 != b.top1) return a.top1 > b.top1;
  if (a.top5 != b.top5) return a.top5 > b.top5;
  return a.top3 > b.top3;
}

RankingFolds FitRankingByFolds(const SuggestionRanker& ranker, std::span<const WordPair> pairs, size_t tuned_on,
                               const WeightSet& weights, const RankingWeights& start, uint32_t folds,
                               unsigned jobs) {
  std::vector<uint32_t> of_pair;
  const std::vector<RankingCase> cases = RankingCases(ranker, pairs, weights, jobs, of_pair);
  std::vector<uint32_t> fit_on, test;
  // The split goes by the pair's index, not the case's: with `tuned_on` 20, a case from pair 21 is
  // a test case even if it is only the 16th case.
  for (uint32_t i = 0; i < cases.size(); ++i) (of_pair[i] < tuned_on ? fit_on : test).push_back(i);
  RankingFolds fit;
  fit.cases = fit_on.size();
  fit.test_cases = test.size();
  // Fewer cases than folds would leave some fold with nothing to be counted on.
  if (folds > 1 && fit_on.size() >= folds) {
    const auto fits = FitFoldByFold(
        fit_on, folds, [&](std::span<const uint32_t> train) { return FitRanking(cases, train); },
        [&](const RankingWeights& ranking, std::span<const uint32_t> held) {
          return CountRanking(cases, held, ranking);
        },
        RanksBetter);
    fit.fold_weights = fits.weights;
    fit.held_out = fits.held_out;
    fit.chosen_fold = fits.best;
    // This is the winning fold's own fit, made without that fold's cases, not a new fit on all of
    // them.
    fit.chosen = fits.weights[fits.best];
  } else {
    fit.chosen = FitRanking(cases, fit_on);
  }
  fit.start_on_test = CountRanking(cases, test, start);
  fit.chosen_on_test = CountRanking(cases, test, fit.chosen);
  return fit;
}

namespace {

/// `best` made better, if the grid holds better: ScoreGap and Frequency
/// over the grid, Capitals as given.
void FitGapAndFrequency(std::span<const RankingCase> cases, std::span<const uint32_t> which, int32_t capitals,
                        RankingWeights& best, RankingTally& best_tally) {
  // `best` carries over between calls, so a later Capitals value must strictly beat the earlier
  // ones. One call makes 33 * 33 = 1089 tallies.
  for (const int32_t score_gap : kGrid) {
    for (const int32_t frequency : kGrid) {
      const RankingWeights ranking{score_gap, kFixedEditDistance, frequency, capitals};
      const RankingTally tally = CountRanking(cases, which, ranking);
      if (RanksBetter(tally, best_tally)) {
        best = ranking;
        best_tally = tally;
      }
    }
  }
}

}  // namespace

RankingWeights FitRanking(std::span<const RankingCase> cases, std::span<const uint32_t> which) {
  // The grid's first point, tallied so that there is something to beat. If `which` is empty, all
  // tallies tie at zero and this is returned unchanged.
  RankingWeights best{0, kFixedEditDistance, 0, 0};
  RankingTally best_tally = CountRanking(cases, which, best);
  // Capitals rise from 0, so a penalty is taken up only where it improves the tally.
  for (const int32_t capitals : kCapitalsGrid) FitGapAndFrequency(cases, which, capitals, best, best_tally);
  return best;
}

}  // namespace quenvar
