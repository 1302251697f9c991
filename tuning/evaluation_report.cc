/*
 * Turns judged pairs into figures for a report: a throughput rate, a ranking of failures grouped
 * without regard to case, and a count of misspellings that are entries themselves.
 */
#include "tuning/evaluation_report.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/quenvar.h"
#include "engine/text.h"

namespace quenvar {

double EvaluationReport::WordsPerSecond() const {
  return seconds > 0 ? static_cast<double>(tally.Pairs()) / seconds : 0.0;
}

std::vector<Failure> MostFrequentFailures(const std::vector<WordPair>& pairs,
                                          const std::vector<PairResult>& results,
                                          size_t limit) {
  // Misspellings differ only in case or blanks count as one.
  using Key = std::tuple<std::string, std::string, std::string>;
  // Holds indexes into `failures`, not pointers, since the vector may move its elements as it
  // grows.
  std::map<Key, size_t> place;
  std::vector<Failure> failures;
  // `results` is read by the same index, so it needs a result for every pair, in pair order.
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (results[i].outcome == Outcome::kCorrect) continue;
    Key key{UpperCase(pairs[i].misspelling), UpperCase(pairs[i].correct),
            UpperCase(results[i].result)};
    // A new key stores the index that the push_back below fills; a known key keeps its old one.
    auto [it, added] = place.try_emplace(std::move(key), failures.size());
    if (added) {
      failures.push_back({pairs[i].misspelling, pairs[i].correct, results[i].result,
                          results[i].outcome, 0});
    }
    ++failures[it->second].count;
  }
  // Stable, so equal counts stay in the order first met, even where `limit` cuts between them.
  std::stable_sort(failures.begin(), failures.end(),
                   [](const Failure& a, const Failure& b) { return a.count > b.count; });
  if (failures.size() > limit) failures.resize(limit);
  return failures;
}

size_t CountMisspellingsInWordList(const QuenvarClass& dictionary,
                                   const std::vector<WordPair>& pairs) {
  return std::count_if(pairs.begin(), pairs.end(), [&](const WordPair& pair) {
    return dictionary.IndexOf(pair.misspelling).has_value();
  });
}

}  // namespace quenvar
