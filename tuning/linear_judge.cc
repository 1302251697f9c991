#include "tuning/linear_judge.h"

#include <algorithm>
#include <array>
#include <functional>
#include <climits>
#include <optional>
#include <string_view>

#include "engine/quenvar.h"
#include "engine/score.h"
#include "engine/split_words.h"

namespace quenvar {
namespace {

// Pairs are compiled a few at a time (each costs a full candidate walk)
// and judged many at a time (each costs a few thousand products).
constexpr size_t kCompileChunk = 4;
constexpr size_t kJudgeChunk = 64;

constexpr uint8_t kFirstLetter = 1;
constexpr uint8_t kLastLetter = 2;
constexpr uint8_t kSameLength = 4;

// Widths of the fields in a group's sort key.
constexpr int kRatioBits = 7;
constexpr int kEndsBits = 3;
constexpr int kSmallBits = 8;
constexpr int kWideBits = 16;

WeightSet Zeros() {
  WeightSet weights;
  for (const WeightField& field : kWeightFields) weights.*field.member = 0;
  return weights;
}

/// Weights under which a score's terms are the counts themselves: the first
/// and last letter terms are the kFirstLetter and kLastLetter bits, the
/// length term is +kSameLength or -kSameLength, the letter term is the
/// common count and the position term the positions that match.
WeightSet EndsAndCommonWeights() {
  WeightSet weights = Zeros();
  weights.RightFirstLet = kFirstLetter;
  weights.RightLastLet = kLastLetter;
  weights.RightLength = kSameLength;
  weights.RightLetter = 1;
  weights.RightLetPos = 1;
  return weights;
}

/// Weights under which the letter term is minus `member`'s count alone.
WeightSet LetterPenaltyWeights(int32_t WeightSet::*member) {
  WeightSet weights = Zeros();
  weights.*member = 1;
  return weights;
}

bool Fits(int64_t value, int bits) { return value >= 0 && value < (int64_t{1} << bits); }

}  // namespace

struct LinearJudge::Linear {
  explicit Linear(const WeightSet& weights)
      : common(static_cast<uint32_t>(weights.RightLetter)),
        difference(static_cast<uint32_t>(weights.NotRightLetter)),
        foreign(static_cast<uint32_t>(weights.WrongLetter)),
        positions(static_cast<uint32_t>(weights.RightLetPos)),
        min_ratio(weights.MinLengthRatio) {
    auto either = [](bool holds, int32_t bonus, int32_t penalty) {
      return holds ? static_cast<uint32_t>(bonus) : 0u - static_cast<uint32_t>(penalty);
    };
    for (uint8_t e = 0; e < ends.size(); ++e) {
      ends[e] = either(e & kFirstLetter, weights.RightFirstLet, weights.NotRightFirstLet) +
                either(e & kLastLetter, weights.RightLastLet, weights.NotRightLastLet) +
                either(e & kSameLength, weights.RightLength, weights.RightLength);
    }
  }

  /// The score of a group's candidates, wrapped as the engine wraps it.
  int32_t Score(const Group& group) const {
    return static_cast<int32_t>(ends[group.ends] + common * group.common -
                                difference * group.difference - foreign * group.foreign +
                                positions * group.positions);
  }

  bool Passes(const Group& group) const { return int32_t{group.ratio} >= min_ratio; }

  std::array<uint32_t, 8> ends{};
  uint32_t common, difference, foreign, positions;
  int32_t min_ratio;
};

namespace {

/// The counts of one candidate of `word`, or none when one does not fit
/// its field.
template <class Group>
std::optional<Group> CountsOf(const QuenvarClass& dictionary, const PreparedWord& word,
                              uint32_t index) {
  static const WeightSet ends_and_common = EndsAndCommonWeights();
  static const WeightSet difference_only = LetterPenaltyWeights(&WeightSet::NotRightLetter);
  static const WeightSet foreign_only = LetterPenaltyWeights(&WeightSet::WrongLetter);
  const std::string_view entry = dictionary.Word(index);
  const ApproximizerClass& profile = dictionary.ProfileOf(index);
  const ScoreTerms counts = ScoreCandidate(word, entry, profile, ends_and_common);
  const int64_t difference = -int64_t{ScoreCandidate(word, entry, profile, difference_only).letters};
  const int64_t foreign = -int64_t{ScoreCandidate(word, entry, profile, foreign_only).letters};
  // The ratio that the candidate search's length filter compares.
  const int32_t ratio = CandidateLengthRatio(word.profile.LetterTotal, entry.size());
  if (!Fits(counts.letters, kSmallBits) || !Fits(counts.positions, kSmallBits) ||
      !Fits(difference, kWideBits) || !Fits(foreign, kWideBits) || ratio < 0 ||
      ratio > kFullLengthRatio) {
    return std::nullopt;
  }
  Group group;
  group.ends = static_cast<uint8_t>(counts.first_letter + counts.last_letter +
                                    (counts.length > 0 ? kSameLength : 0));
  group.common = static_cast<uint8_t>(counts.letters);
  group.positions = static_cast<uint8_t>(counts.positions);
  group.difference = static_cast<uint16_t>(difference);
  group.foreign = static_cast<uint16_t>(foreign);
  group.ratio = static_cast<uint8_t>(ratio);
  return group;
}

template <class Group>
uint64_t KeyOf(const Group& group) {
  uint64_t key = group.ratio;
  key = key << kEndsBits | group.ends;
  key = key << kSmallBits | group.common;
  key = key << kSmallBits | group.positions;
  key = key << kWideBits | group.difference;
  key = key << kWideBits | group.foreign;
  return key;
}

template <class Group>
Group GroupOf(uint64_t key) {
  auto take = [&key](int bits) {
    const uint64_t field = key & ((uint64_t{1} << bits) - 1);
    key >>= bits;
    return field;
  };
  Group group;
  group.foreign = static_cast<uint16_t>(take(kWideBits));
  group.difference = static_cast<uint16_t>(take(kWideBits));
  group.positions = static_cast<uint8_t>(take(kSmallBits));
  group.common = static_cast<uint8_t>(take(kSmallBits));
  group.ends = static_cast<uint8_t>(take(kEndsBits));
  group.ratio = static_cast<uint8_t>(take(kRatioBits));
  return group;
}

}  // namespace

LinearJudge::LinearJudge(const QuenvarClass& dictionary, std::span<const WordPair> pairs,
                         unsigned jobs)
    : dictionary_(dictionary), pairs_(pairs), compiled_(pairs.size()) {
  ForEachChunk(pairs.size(), kCompileChunk, jobs, {}, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) compiled_[i] = Compile(pairs[i]);
  });
}

size_t LinearJudge::GroupCount() const {
  size_t count = 0;
  for (const CompiledPair& pair : compiled_) count += pair.groups.size();
  return count;
}

LinearJudge::CompiledPair LinearJudge::Compile(const WordPair& pair) const {
  CompiledPair compiled;  // judged by the engine unless it fits
  std::vector<std::string_view> words;
  ForEachWord(pair.misspelling, [&](std::string_view word) { words.push_back(word); });
  const std::optional<size_t> right = dictionary_.IndexOf(pair.correct);
  if (words.size() != 1 || !right) return compiled;
  const PreparedWord word = PreparedWord::From(words.front());
  if (dictionary_.IndexOf(word.text)) {
    compiled.kind = Kind::kFixed;
    compiled.fixed = EngineVerdict(pair, WeightSet{});
    return compiled;
  }
  WeightSet every_length;
  every_length.MinLengthRatio = INT32_MIN;
  std::vector<uint64_t> keys;  // each group key, then whether it comes after the right word
  for (const uint32_t index : dictionary_.CandidatesOf(word, every_length)) {
    const std::optional<Group> counts = CountsOf<Group>(dictionary_, word, index);
    if (!counts) return compiled;
    if (index == *right) {
      compiled.right_is_candidate = true;
      compiled.right = *counts;
    } else {
      keys.push_back(KeyOf(*counts) << 1 | (index > *right ? 1 : 0));
    }
  }
  // The ratio leads the key, so the highest ratios come first.
  std::sort(keys.begin(), keys.end(), std::greater<>());
  std::vector<Group>& groups = compiled.groups;
  for (const uint64_t key : keys) {
    if (groups.empty() || KeyOf(groups.back()) != key >> 1) groups.push_back(GroupOf<Group>(key >> 1));
    uint16_t& count = (key & 1) ? groups.back().after : groups.back().before;
    if (count == UINT16_MAX) {  // too many alike to count small
      groups.clear();
      return compiled;
    }
    ++count;
  }
  groups.shrink_to_fit();
  compiled.kind = Kind::kGrouped;
  return compiled;
}

Verdict LinearJudge::JudgeGroups(const CompiledPair& pair, const Linear& linear,
                                 int32_t minimum_score) const {
  const bool right_passes = pair.right_is_candidate && linear.Passes(pair.right);
  const int32_t right_score = right_passes ? linear.Score(pair.right) : 0;
  bool any = right_passes;
  int32_t best = right_passes ? right_score : INT32_MIN;
  uint64_t ahead = 0;  // suggestions that come before the right word
  for (const Group& group : pair.groups) {
    if (!linear.Passes(group)) break;  // and so do all after it
    const int32_t score = linear.Score(group);
    any = true;
    best = std::max(best, score);
    if (score > right_score) {
      ahead += group.before + group.after;
    } else if (score == right_score) {
      ahead += group.before;
    }
  }
  Verdict verdict;
  verdict.depth = right_passes && ahead < kDeepestSuggestion ? static_cast<uint8_t>(ahead + 1) : 0;
  // Recognition keeps the best candidate, the first in list order on a tie,
  // when it scores above -1 and reaches MinimumScore.
  const bool replaced = any && best > -1 && best >= minimum_score;
  verdict.outcome = !replaced ? Outcome::kUnchanged
                    : right_passes && ahead == 0 ? Outcome::kCorrect
                                                 : Outcome::kWrong;
  return verdict;
}

Verdict LinearJudge::Judge(size_t pair, const WeightSet& weights) const {
  const CompiledPair& compiled = compiled_[pair];
  switch (compiled.kind) {
    case Kind::kFixed:
      return compiled.fixed;
    case Kind::kGrouped:
      return JudgeGroups(compiled, Linear(weights), weights.MinimumScore);
    case Kind::kEngine:
      break;
  }
  return EngineVerdict(pairs_[pair], weights);
}

Verdict LinearJudge::EngineVerdict(const WordPair& pair, const WeightSet& weights) const {
  return {JudgePair(dictionary_, pair, weights).outcome,
          static_cast<uint8_t>(SuggestionDepth(dictionary_, pair, weights))};
}

Tally LinearJudge::Count(const WeightSet& weights, std::span<const uint32_t> which,
                         unsigned jobs) const {
  const Linear linear(weights);
  std::vector<Verdict> verdicts(which.size());
  ForEachChunk(which.size(), kJudgeChunk, jobs, {}, [&](size_t begin, size_t end) {
    for (size_t i = begin; i < end; ++i) {
      const CompiledPair& compiled = compiled_[which[i]];
      verdicts[i] = compiled.kind == Kind::kGrouped
                        ? JudgeGroups(compiled, linear, weights.MinimumScore)
                        : Judge(which[i], weights);
    }
  });
  Tally tally;
  for (const Verdict& verdict : verdicts) tally.Add(verdict.outcome, verdict.depth);
  return tally;
}

}  // namespace quenvar
