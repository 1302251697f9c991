// Judging the same pairs under many weight sets, as tuning does.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/weight_set.h"
#include "tuning/evaluation.h"
#include "tuning/pairs_file.h"

namespace quenvar {

class QuenvarClass;

/// What a weight set makes of one pair: what JudgePair and SuggestionDepth
/// give, without the result's text.
struct Verdict {
  Outcome outcome = Outcome::kWrong;
  uint8_t depth = 0;

  bool operator==(const Verdict&) const = default;
};

/// A candidate's score is a sum of counts times weights, and the counts do
/// not depend on the weights. So each pair's candidates are reduced once to
/// those counts, candidates with equal counts merged, and a weight set is
/// judged by a few products per merged group instead of by scoring every
/// candidate again: a tuning search judges thousands of sets.
///
/// Pairs that do not fit this (a misspelling of several words, a correct
/// word that is no entry, counts too large to keep small) are judged by the
/// engine itself at each call.
class LinearJudge {
 public:
  /// Reduces the candidates of every pair on `jobs` threads. Keeps
  /// references to `dictionary` and `pairs`, which must outlive the judge.
  LinearJudge(const QuenvarClass& dictionary, std::span<const WordPair> pairs, unsigned jobs);

  /// What `weights` make of pair `pair`.
  Verdict Judge(size_t pair, const WeightSet& weights) const;

  /// The tally of the pairs at the indexes `which`, on `jobs` threads:
  /// CountOutcomes of those pairs.
  Tally Count(const WeightSet& weights, std::span<const uint32_t> which, unsigned jobs) const;

  /// The merged groups kept, for a sense of the memory used.
  size_t GroupCount() const;

 private:
  /// The counts the score weights multiply, shared by `before` candidates
  /// that come before the right word in list order and `after` that come
  /// after it.
  struct Group {
    uint16_t difference = 0;  ///< letters both hold: the difference of counts
    uint16_t foreign = 0;     ///< occurrences of letters the word lacks
    uint8_t common = 0;       ///< letters both hold: the smaller count
    uint8_t positions = 0;    ///< positions holding the same letter
    uint8_t ratio = 0;        ///< LengthRatio of word and candidate
    uint8_t ends = 0;         ///< kFirstLetter | kLastLetter | kSameLength
    uint16_t before = 0;
    uint16_t after = 0;
  };

  /// How a pair is judged.
  enum class Kind : uint8_t {
    kFixed,    ///< the misspelling is an entry: the same verdict for every set
    kGrouped,  ///< by its groups
    kEngine,   ///< by the engine, at each call
  };

  struct CompiledPair {
    Kind kind = Kind::kEngine;
    Verdict fixed;
    bool right_is_candidate = false;  ///< in a letter list of the word at all
    Group right;                      ///< the right word's own counts
    /// The other candidates, merged, by falling length ratio: a weight set
    /// reads them up to the first that its MinLengthRatio shuts out.
    std::vector<Group> groups;
  };

  /// The weights arranged for Group scores.
  struct Linear;

  CompiledPair Compile(const WordPair& pair) const;
  /// What the engine itself makes of `pair` under `weights`.
  Verdict EngineVerdict(const WordPair& pair, const WeightSet& weights) const;
  Verdict JudgeGroups(const CompiledPair& pair, const Linear& linear, int32_t minimum_score) const;

  const QuenvarClass& dictionary_;
  std::span<const WordPair> pairs_;
  std::vector<CompiledPair> compiled_;
};

}  // namespace quenvar
