// Judging recognition on misspelling/correction pairs, on several threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "cli/pairs_file.h"
#include "engine/weight_set.h"

namespace quenvar {

class QuenvarClass;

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

/// How many pairs went each way.
struct Tally {
  size_t correct = 0;
  size_t unchanged = 0;
  size_t wrong = 0;

  size_t Pairs() const { return correct + unchanged + wrong; }
  /// correct / Pairs(), 0 for no pairs.
  double CorrectShare() const;
  void Add(Outcome outcome);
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

/// Called now and then on the calling thread with the number of pairs done.
using ProgressCallback = std::function<void(size_t done)>;

/// JudgePair of every pair on `jobs` threads, results in pair order.
std::vector<PairResult> JudgePairs(const QuenvarClass& dictionary,
                                   std::span<const WordPair> pairs, const WeightSet& weights,
                                   unsigned jobs, const ProgressCallback& progress = {});

/// The tally of JudgePairs, without keeping the results.
Tally CountOutcomes(const QuenvarClass& dictionary, std::span<const WordPair> pairs,
                    const WeightSet& weights, unsigned jobs);

/// The tally of judged results.
Tally TallyOf(std::span<const PairResult> results);

}  // namespace quenvar
