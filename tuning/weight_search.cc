#include "tuning/weight_search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "engine/score.h"

namespace quenvar {
namespace {

// After scaling, the smallest score weight that is not 0 is at least this:
// steps of one grid unit are then fine next to every weight.
constexpr int64_t kGridFloor = 16;
// Score weights stay within this, so no score of a word of ordinary length
// can wrap around 32 bits.
constexpr int64_t kWeightLimit = int64_t{1} << 20;
// Steps are shares of a weight's size, in 64ths: the first step doubles a
// weight or takes it to 0; the finest moves it by about 3%, below which
// results hardly change.
constexpr int64_t kStepDenominator = 64;
constexpr int32_t kFirstStep = 64;
constexpr int32_t kFinestStep = 2;
// MinLengthRatio moves by whole percents: 8 at the first step, 1 at the
// finest.
constexpr int64_t kRatioStepScale = 8;
// How far a walk goes over values that do exactly as well as the start.
constexpr int kWalkLength = 6;
// MinLengthRatio: above the full ratio admits no candidate, below 0 acts as 0.
constexpr int32_t kLowestRatio = 0;
constexpr int32_t kHighestRatio = kFullLengthRatio + 1;

constexpr size_t kWeights = kWeightFields.size();
using Values = std::array<int32_t, kWeights>;

bool IsRatio(size_t i) { return kWeightFields[i].member == &WeightSet::MinLengthRatio; }

Values ValuesOf(const WeightSet& weights) {
  Values values;
  for (size_t i = 0; i < kWeights; ++i) values[i] = weights.*kWeightFields[i].member;
  return values;
}

WeightSet SetOf(const Values& values) {
  WeightSet weights;
  for (size_t i = 0; i < kWeights; ++i) weights.*kWeightFields[i].member = values[i];
  return weights;
}

int64_t Magnitude(int32_t value) { return std::abs(static_cast<int64_t>(value)); }

/// The factor that puts the start set on the search grid.
int32_t GridFactor(const WeightSet& start) {
  int64_t smallest = 0;
  int64_t largest = 0;
  const Values values = ValuesOf(start);
  for (size_t i = 0; i < kWeights; ++i) {
    if (IsRatio(i) || values[i] == 0) continue;
    const int64_t magnitude = Magnitude(values[i]);
    smallest = smallest == 0 ? magnitude : std::min(smallest, magnitude);
    largest = std::max(largest, magnitude);
  }
  if (smallest == 0) return static_cast<int32_t>(kGridFloor);
  const int64_t wanted = (kGridFloor + smallest - 1) / smallest;
  const int64_t room = std::max<int64_t>(1, kWeightLimit / largest);
  return static_cast<int32_t>(std::clamp<int64_t>(wanted, 1, room));
}

class Random {
 public:
  explicit Random(uint32_t seed) : bits_(seed) {}
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(bits_() % n); }
  int32_t Between(int32_t low, int32_t high) {
    return low + static_cast<int32_t>(Below(static_cast<uint32_t>(high - low + 1)));
  }

 private:
  std::mt19937 bits_;
};

class Search {
 public:
  Search(const WeightSet& start, const Objective& objective, const SearchSettings& settings,
         const RoundCallback& on_round)
      : objective_(objective), settings_(settings), on_round_(on_round),
        unit_(GridFactor(start)), random_(settings.seed),
        current_(ValuesOf(Scaled(start, unit_))), current_tally_(Evaluate(current_)),
        best_(current_), best_tally_(current_tally_) {}

  SearchResult Run() {
    for (int descent = 0; descent <= settings_.restarts; ++descent) {
      if (descent > 0) {
        if (OutOfTime()) break;
        current_ = Shaken(best_);
        current_tally_ = Evaluate(current_);
      }
      Descend(descent);
      if (Better(current_tally_, best_tally_)) {
        best_ = current_;
        best_tally_ = current_tally_;
      }
      result_.descents = descent + 1;
    }
    result_.weights = Reduced(SetOf(best_));
    result_.tally = best_tally_;
    result_.evaluations = evaluations_;
    result_.stopped_by_time = OutOfTime();
    return result_;
  }

 private:
  using Clock = std::chrono::steady_clock;

  void Descend(int descent) {
    steps_.fill(kFirstStep);
    for (;;) {
      bool moved = false;
      for (size_t i : ShuffledOrder()) moved = TryWeight(i) || moved;
      ++result_.rounds;
      Report(descent);
      if (OutOfTime() || (!moved && AllStepsFinest())) return;
    }
  }

  /// Walks weight `i` one way, then the other, and takes the first value
  /// that does better. A value that does exactly as well does not end the
  /// walk: a weight far too large (a huge penalty that rules out every
  /// candidate it touches) changes nothing for a while as it shrinks.
  bool TryWeight(size_t i) {
    for (const int way : {+1, -1}) {
      Values trial = current_;
      for (int pace = 0; pace < kWalkLength; ++pace) {
        const int32_t next = Moved(i, trial[i], way);
        if (next == trial[i]) break;
        trial[i] = next;
        const Tally tally = Evaluate(trial);
        if (Better(tally, current_tally_)) {
          current_ = trial;
          current_tally_ = tally;
          steps_[i] = std::min(steps_[i] * 2, kFirstStep * 2);
          return true;
        }
        if (Better(current_tally_, tally)) break;
      }
    }
    steps_[i] = std::max(steps_[i] / 2, kFinestStep);
    return false;
  }

  /// Weight `i` moved one step from `value`: MinLengthRatio by whole
  /// percents; a score weight's size grows (`way` +1) or shrinks (-1) by
  /// its step, a share of itself, so that small and large weights move
  /// alike. Shrinking ends at 0, and from 0 a weight grows either way.
  int32_t Moved(size_t i, int32_t value, int way) const {
    if (IsRatio(i)) {
      const int64_t step = std::max<int64_t>(1, steps_[i] * kRatioStepScale / kFirstStep);
      return Clamped(i, value + way * step);
    }
    if (value == 0) return Clamped(i, int64_t{way} * unit_);
    const int64_t size = Magnitude(value);
    const int64_t change = std::max<int64_t>(1, size * steps_[i] / kStepDenominator);
    const int64_t moved = way > 0 ? size + change : std::max<int64_t>(0, size - change);
    return Clamped(i, value < 0 ? -moved : moved);
  }

  bool AllStepsFinest() const {
    return std::all_of(steps_.begin(), steps_.end(), [](int32_t step) { return step == kFinestStep; });
  }

  static int32_t Clamped(size_t i, int64_t value) {
    if (IsRatio(i)) return static_cast<int32_t>(std::clamp<int64_t>(value, kLowestRatio, kHighestRatio));
    return static_cast<int32_t>(std::clamp<int64_t>(value, -kWeightLimit, kWeightLimit));
  }

  std::vector<size_t> ShuffledOrder() {
    std::vector<size_t> order(kWeights);
    std::iota(order.begin(), order.end(), size_t{0});
    for (size_t i = kWeights - 1; i > 0; --i) std::swap(order[i], order[random_.Below(i + 1)]);
    return order;
  }

  /// A copy of `values` with about half the weights moved at random: score
  /// weights scaled by a factor from 1/2 to 2 and nudged by up to two grid
  /// units, so that a weight at 0 can leave it; MinLengthRatio by up to 10.
  Values Shaken(const Values& values) {
    Values shaken = values;
    for (size_t i = 0; i < kWeights; ++i) {
      if (random_.Below(2) == 0) continue;
      if (IsRatio(i)) {
        shaken[i] = Clamped(i, int64_t{values[i]} + random_.Between(-10, 10));
      } else {
        const int64_t scaled = int64_t{values[i]} * random_.Between(64, 256) / 128;
        shaken[i] = Clamped(i, scaled + int64_t{random_.Between(-2, 2)} * unit_);
      }
    }
    return shaken;
  }

  Tally Evaluate(const Values& values) {
    const auto known = memo_.find(values);
    if (known != memo_.end()) return known->second;
    ++evaluations_;
    const Tally tally = objective_(SetOf(values));
    memo_.emplace(values, tally);
    return tally;
  }

  double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  bool OutOfTime() const {
    return settings_.time_limit_seconds > 0 && Seconds() >= settings_.time_limit_seconds;
  }

  void Report(int descent) const {
    if (!on_round_) return;
    const bool current_leads = Better(current_tally_, best_tally_);
    on_round_({result_.rounds, descent, current_leads ? current_tally_ : best_tally_,
               Reduced(SetOf(current_leads ? current_ : best_)), evaluations_, Seconds()});
  }

  const Objective& objective_;
  const SearchSettings& settings_;
  const RoundCallback& on_round_;
  const Clock::time_point start_ = Clock::now();
  const int32_t unit_;
  Random random_;
  std::map<Values, Tally> memo_;
  size_t evaluations_ = 0;
  Values current_;
  Tally current_tally_;
  Values best_;
  Tally best_tally_;
  /// Each weight's step, in 1/kStepDenominator of its size.
  std::array<int32_t, kWeights> steps_{};
  SearchResult result_;
};

}  // namespace

bool Better(const Tally& a, const Tally& b) {
  const size_t a_merit = a.correct + a.top3 + a.top5;
  const size_t b_merit = b.correct + b.top3 + b.top5;
  if (a_merit != b_merit) return a_merit > b_merit;
  if (a.correct != b.correct) return a.correct > b.correct;
  return a.wrong < b.wrong;
}

WeightSet Scaled(const WeightSet& weights, int32_t factor) {
  Values values = ValuesOf(weights);
  for (size_t i = 0; i < kWeights; ++i) {
    if (IsRatio(i)) continue;
    values[i] = static_cast<int32_t>(static_cast<uint32_t>(values[i]) * static_cast<uint32_t>(factor));
  }
  return SetOf(values);
}

WeightSet Reduced(const WeightSet& weights) {
  Values values = ValuesOf(weights);
  int64_t divisor = 0;
  for (size_t i = 0; i < kWeights; ++i) {
    if (!IsRatio(i)) divisor = std::gcd(divisor, Magnitude(values[i]));
  }
  if (divisor <= 1) return weights;
  for (size_t i = 0; i < kWeights; ++i) {
    if (!IsRatio(i)) values[i] = static_cast<int32_t>(values[i] / divisor);
  }
  return SetOf(values);
}

SearchResult SearchWeights(const WeightSet& start, const Objective& objective,
                           const SearchSettings& settings, const RoundCallback& on_round) {
  return Search(start, objective, settings, on_round).Run();
}

}  // namespace quenvar
