#include "engine/candidate_search.h"

#include <algorithm>
#include <cstdlib>

#include "engine/bound_scan.h"
#include "engine/scan_kernels.h"

namespace quenvar {
namespace {

// Bounds are only used while every sum stays below this, far from the
// int32 limits, so that no score can wrap and the bound is a true bound.
constexpr int64_t kExactLimit = int64_t{1} << 29;
// Pushes an entry's bound far below any threshold.
constexpr int32_t kExcluded = -(int32_t{1} << 30);

int64_t Abs(int32_t v) { return std::abs(static_cast<int64_t>(v)); }

/// The largest score one letter both words hold can add: its term is linear
/// in the candidate's count on either side of the word's count.
int32_t SharedLetterUnit(const ApproximizerClass& word, uint32_t word_mask,
                         const WeightSet& w) {
  int64_t best = 0;
  bool any = false;
  for (int letter = 0; letter < 26; ++letter) {
    if (!(word_mask >> letter & 1)) continue;
    const int64_t count = word.LetterCounts[letter];
    for (int64_t c : {int64_t{1}, count, int64_t{255}}) {
      const int64_t term = std::min(count, c) * w.RightLetter -
                           std::abs(count - c) * w.NotRightLetter;
      best = any ? std::max(best, term) : term;
      any = true;
    }
  }
  return static_cast<int32_t>(best);
}

/// Per-word constants of the score bound, when scores provably cannot wrap.
struct WordBound {
  uint32_t mask = 0;
  int32_t foreign_unit = 0;
  int32_t shared_unit = 0;
  int shared_letters = 0;

  static std::optional<WordBound> For(const PreparedWord& word, const WeightSet& w) {
    const int64_t letters = 26 * 255 * (Abs(w.RightLetter) + Abs(w.NotRightLetter) +
                                        Abs(w.WrongLetter));
    const int64_t ends = Abs(w.RightFirstLet) + Abs(w.NotRightFirstLet) +
                         Abs(w.RightLastLet) + Abs(w.NotRightLastLet);
    // The scan may count a chance match in any of the prefix places, even
    // past the word's end.
    const int64_t places = std::max<int64_t>(static_cast<int64_t>(word.text.size()),
                                             CandidateIndex::kPrefixLength);
    const int64_t positions = places * Abs(w.RightLetPos);
    if (ends + 2 * Abs(w.RightLength) + letters + positions >= kExactLimit) return std::nullopt;
    WordBound bound;
    bound.mask = LetterMask(word.profile);
    bound.foreign_unit = w.WrongLetter >= 0 ? -w.WrongLetter : -255 * w.WrongLetter;
    bound.shared_unit = SharedLetterUnit(word.profile, bound.mask, w);
    bound.shared_letters = __builtin_popcount(bound.mask);
    return bound;
  }
};

class Search {
 public:
  Search(const DictionaryView& dictionary, const PreparedWord& word, const WeightSet& weights)
      : dictionary_(dictionary), word_(word), weights_(weights),
        first_(word.FirstLetter()), last_(word.LastLetter()),
        total_(word.profile.LetterTotal),
        threshold_(std::max(0, weights.MinimumScore)),
        // Places past the word's end must match no entry byte, entries
        // being zero there; any chance match would only loosen the bound.
        word_prefix_(UpperPrefix(word.text, 0xFF)),
        bound_(WordBound::For(word, weights)) {}

  std::optional<CandidateChoice> Run() {
    VisitLengthsNearestFirst();
    VisitLongEntries(ListKind::kFirstLetter);
    VisitLongEntries(ListKind::kLastLetter);
    return best_;
  }

 private:
  void VisitLengthsNearestFirst() {
    const int top = CandidateIndex::kLongLength - 1;
    const int centre = std::clamp<int>(total_, 1, top);
    for (int distance = 0; distance < top; ++distance) {
      if (centre - distance >= 1) VisitLength(centre - distance);
      if (distance > 0 && centre + distance <= top) VisitLength(centre + distance);
    }
  }

  void VisitLength(int length) {
    if (LengthRatio(total_, length) < weights_.MinLengthRatio) return;
    VisitBucket(ListKind::kFirstLetter, length);
    VisitBucket(ListKind::kLastLetter, length);
  }

  /// The list of the word's letter for `kind`, and the letter at the other end.
  char ListLetter(ListKind kind) const { return kind == ListKind::kFirstLetter ? first_ : last_; }
  char OtherLetter(ListKind kind) const { return kind == ListKind::kFirstLetter ? last_ : first_; }

  void VisitBucket(ListKind kind, int length) {
    const CandidateIndex::Range range = dictionary_.index.Bucket(kind, ListLetter(kind), length);
    if (range.empty()) return;
    if (!bound_) {
      for (uint32_t slot = range.begin; slot < range.end; ++slot) Consider(kind, slot);
      return;
    }
    const BucketScan scan = MakeScan(kind, length, range);
    if (BucketBound(kind, length) < threshold_) return;
    static const ScanKernel kernel = FastestScanKernel();
    uint32_t hits[kMaxScanHits];
    for (uint32_t from = 0; from < scan.count;) {
      const int32_t scanned_against = threshold_;
      const int found = kernel(scan, from, scanned_against, hits);
      for (int h = 0; h < found; ++h) {
        // A hit scored just before may have raised the bar past this one's
        // bound; checking that is cheaper than fetching its entry.
        if (threshold_ != scanned_against && EntryBound(scan, hits[h]) < threshold_) continue;
        Consider(kind, range.begin + hits[h]);
      }
    }
  }

  /// Long entries are few: each is filtered and scored on its own.
  void VisitLongEntries(ListKind kind) {
    const CandidateIndex::Range range =
        dictionary_.index.Bucket(kind, ListLetter(kind), CandidateIndex::kLongLength);
    for (uint32_t slot = range.begin; slot < range.end; ++slot) {
      const size_t length = dictionary_.words[dictionary_.index.word[slot]].size();
      const int32_t clamped = static_cast<int32_t>(std::min<size_t>(length, INT32_MAX));
      if (LengthRatio(total_, clamped) >= weights_.MinLengthRatio) Consider(kind, slot);
    }
  }

  /// An entry of a last-letter list that begins with the word's first letter
  /// is in that first-letter list too, and was met there.
  bool MetInFirstList(ListKind kind, uint32_t slot) const {
    return kind == ListKind::kLastLetter && first_ != 0 &&
           dictionary_.index.other_end[slot] == static_cast<uint8_t>(first_);
  }

  void Consider(ListKind kind, uint32_t slot) {
    if (MetInFirstList(kind, slot)) return;
    const uint32_t index = dictionary_.index.word[slot];
    const CandidateEntry& entry = dictionary_.index.entries[index];
    const std::string_view text = entry.inline_length != 0
                                      ? std::string_view(entry.upper, entry.inline_length)
                                      : dictionary_.words[index];
    const int32_t score = ScoreCandidate(word_, text, entry.profile, weights_).Total();
    if (score < threshold_) return;
    if (best_ && score == best_->score && index > best_->index) return;
    best_ = CandidateChoice{index, score};
    threshold_ = score;
  }

  /// The places where the word and an entry of `length` can both match.
  int32_t CommonPlaces(int length) const {
    return static_cast<int32_t>(std::min<size_t>(word_.text.size(), length));
  }

  int32_t PositionUnit() const { return std::max(0, weights_.RightLetPos); }

  /// Everything of the bound that is the same for the whole bucket: the
  /// scan counts the matches among the first places itself.
  int32_t BucketBase(ListKind kind, int length) const {
    const int32_t ends = kind == ListKind::kFirstLetter
                             ? weights_.RightFirstLet - weights_.NotRightLastLet
                             : weights_.RightLastLet - weights_.NotRightFirstLet;
    const int32_t later_places = std::max<int32_t>(
        0, CommonPlaces(length) - static_cast<int32_t>(CandidateIndex::kPrefixLength));
    return ends - weights_.RightLength + PositionUnit() * later_places;
  }

  BucketScan MakeScan(ListKind kind, int length, CandidateIndex::Range range) const {
    const CandidateIndex& index = dictionary_.index;
    BucketScan scan;
    scan.letter_mask = index.letter_mask.data() + range.begin;
    scan.letter_total = index.letter_total.data() + range.begin;
    scan.other_end = index.other_end.data() + range.begin;
    scan.prefix = index.prefix.data() + range.begin;
    scan.block_all = index.block_all.data() + range.begin / CandidateIndex::kBlockSize;
    scan.block_any = index.block_any.data() + range.begin / CandidateIndex::kBlockSize;
    scan.count = range.end - range.begin;
    scan.word_prefix = word_prefix_;
    scan.position_unit = PositionUnit();
    scan.word_mask = bound_->mask;
    scan.word_total = total_;
    scan.base = BucketBase(kind, length);
    scan.foreign_unit = bound_->foreign_unit;
    scan.shared_unit = bound_->shared_unit;
    scan.same_total_delta = 2 * weights_.RightLength;
    const char other = OtherLetter(kind);
    scan.end_key = other != 0 ? static_cast<uint8_t>(other) : 0xFF;
    scan.end_delta = kind == ListKind::kFirstLetter
                         ? weights_.RightLastLet + weights_.NotRightLastLet
                         : kExcluded;
    return scan;
  }

  /// A bound for every entry of a bucket at once, to pass over whole buckets.
  int32_t BucketBound(ListKind kind, int length) const {
    const int32_t other_end = kind == ListKind::kFirstLetter
                                  ? std::max(0, weights_.RightLastLet + weights_.NotRightLastLet)
                                  : 0;
    const int32_t same_total = std::max(0, 2 * weights_.RightLength);
    const int32_t shared = std::max(0, bound_->shared_unit) * std::min(bound_->shared_letters, length);
    const int32_t foreign = std::max(0, bound_->foreign_unit) * std::min(26, length);
    const int32_t first_places =
        PositionUnit() * std::min<int32_t>(CommonPlaces(length), CandidateIndex::kPrefixLength);
    return BucketBase(kind, length) + other_end + same_total + shared + foreign + first_places;
  }

  const DictionaryView& dictionary_;
  const PreparedWord& word_;
  const WeightSet& weights_;
  const char first_;
  const char last_;
  const int32_t total_;
  int32_t threshold_;
  const uint64_t word_prefix_;
  const std::optional<WordBound> bound_;
  std::optional<CandidateChoice> best_;
};

}  // namespace

std::optional<CandidateChoice> FindBestCandidate(const DictionaryView& dictionary,
                                                 const PreparedWord& word,
                                                 const WeightSet& weights) {
  return Search(dictionary, word, weights).Run();
}

}  // namespace quenvar
