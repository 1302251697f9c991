// Judging recognition on misspelling/correction pairs, on several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/quenvar.h"
#include "engine/weight_set.h"
#include "tuning/pairs_file.h"
#include "tuning/parallel_chunks.h"

namespace quenvar {

/// What recognition made of a misspelling.
enum class Outcome : uint8_t {
  kCorrect,    ///< the correct word, ignoring letter case
  kUnchanged,  ///< the misspelling's own words, ignoring letter case
  kWrong,      ///< anything else: some other entry was put in
};

/// One pair judged: how it went and the text recognition gave.
struct PairResult {
  Outcome outcome = Outcome::kWrong;
  std::string result;
};

/// The most suggestions per word that evaluate looks through: a menu's worth.
inline constexpr size_t kDeepestSuggestion = 5;

/// `part` as a percentage of `whole`; 0 when there is no whole.
double PercentOf(size_t part, size_t whole);

/// How many pairs went each way, and how many had their right word among the
/// first 1, 3 and 5 suggestions.
struct Tally {
  size_t correct = 0;
  size_t unchanged = 0;
  size_t wrong = 0;
  size_t top1 = 0;
  size_t top3 = 0;
  size_t top5 = 0;

  size_t Pairs() const { return correct + unchanged + wrong; }
  /// correct / Pairs(), 0 for no pairs.
  double CorrectShare() const;
  /// One pair: its outcome and its SuggestionDepth (0: not within five).
  void Add(Outcome outcome, size_t depth = 0);
  Tally& operator+=(const Tally& other);
  bool operator==(const Tally&) const = default;
};

/// The pairs split by whether their correct word is an entry of the list:
/// only those that are can ever come out right.
struct UsablePairs {
  std::vector<WordPair> usable;
  std::vector<WordPair> not_in_word_list;
};

/// Splits `pairs` into those whose correct word is an entry and the rest.
UsablePairs SplitByWordList(const QuenvarClass& dictionary, std::vector<WordPair> pairs);

/// Recognizes the misspelling as `quenvar correct` recognizes a line that
/// holds it, and compares the result with the correct word and with the
/// misspelling's own words (what correct prints when it replaces nothing).
PairResult JudgePair(const QuenvarClass& dictionary, const WordPair& pair,
                     const WeightSet& weights);

/// The fewest suggestions per word, at most `deepest`, from which the right
/// word of `pair` can be picked; 0 when the first `deepest` do not hold it.
/// Each word of the misspelling offers its first suggestions and itself as
/// typed, and the pair counts when one choice per word, joined with single
/// blanks, is its correct text ignoring case. For a misspelling of one word
/// that is the right word's place among its suggestions, counted from 1.
size_t SuggestionDepth(const QuenvarClass& dictionary, const WordPair& pair,
                       const WeightSet& weights, size_t deepest = kDeepestSuggestion);

/// The first `count` suggestions for one word, best first, in some order.
using Suggester = std::function<std::vector<Suggestion>(std::string_view word, size_t count)>;

/// SuggestionDepth with the suggestions `suggest` gives.
size_t SuggestionDepth(const Suggester& suggest, const WordPair& pair,
                       size_t deepest = kDeepestSuggestion);

/// JudgePair of every pair on `jobs` threads, results in pair order.
std::vector<PairResult> JudgePairs(const QuenvarClass& dictionary,
                                   std::span<const WordPair> pairs, const WeightSet& weights,
                                   unsigned jobs, const ProgressCallback& progress = {});

/// SuggestionDepth of every pair on `jobs` threads, in pair order.
std::vector<uint8_t> SuggestionDepths(const QuenvarClass& dictionary,
                                      std::span<const WordPair> pairs, const WeightSet& weights,
                                      unsigned jobs, const ProgressCallback& progress = {});

/// SuggestionDepths with the suggestions `suggest` gives, which must be
/// safe to call from several threads at once.
std::vector<uint8_t> SuggestionDepths(const Suggester& suggest, std::span<const WordPair> pairs,
                                      unsigned jobs, const ProgressCallback& progress = {});

/// The tally of JudgePairs and SuggestionDepths, without keeping the results.
Tally CountOutcomes(const QuenvarClass& dictionary, std::span<const WordPair> pairs,
                    const WeightSet& weights, unsigned jobs);

/// The tally of judged results and their suggestion depths, one per result.
Tally TallyOf(std::span<const PairResult> results, std::span<const uint8_t> depths);

}  // namespace quenvar
