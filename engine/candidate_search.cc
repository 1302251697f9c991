// How the search finds a word's best candidates.
//
// The candidates are the entries of two letter lists, the one of the word's
// first letter f and the one of its last letter l, whose length passes
// MinLengthRatio. The index cuts each list into buckets of one entry length
// (the length filter then picks whole buckets) and keeps every bucket column
// by column: each letter's counts, each place's bytes.
//
// Every candidate is scored exactly, many at once. ScoreCandidate adds five
// terms; in a bucket of f's first-letter list they are:
//   first letter   RightFirstLet for every entry;
//   last letter    RightLastLet when the entry's other end is l, else
//                  -NotRightLastLet;
//   length         RightLength when its letter total is the word's, else
//                  -RightLength;
//   letters        RightLetter * sum of min(w, c) - NotRightLetter * sum of
//                  |w - c| over the letters both hold, - WrongLetter * sum of
//                  c over the letters only the entry holds (w and c: a
//                  letter's counts in the word and the entry);
//   positions      RightLetPos * the places where the entry has the word's
//                  byte.
// With |w - c| = w + c - 2 min(w, c), and the foreign letters' sum being the
// entry's total less its counts of the word's letters, the letter term is
// linear in four small sums per entry (common, present, shared, total: see
// ScoreScan). For an entry below 64 bytes every sum fits a byte, so a
// kernel works them out for 32 or 64 entries with one byte-vector step per
// letter of the word and per place, then the scores as 32-bit lanes that
// wrap exactly as the terms do. In a bucket of l's last-letter list the two
// end terms swap roles. Entries of 64 bytes or more are few and are scored
// one by one with ScoreCandidate itself.
//
// An entry that begins with f and ends with l is in both lists. It is
// scored in the first-letter list and excluded in the last-letter list,
// where its other end (its first letter) is f.
//
// What cannot win is not read. A score is bounded by taking each yes/no term
// at its better side (other end matching or not, totals equal or not, every
// common place matching or none) and each letter at the most it can add: a
// letter's first occurrence adds a known amount (RightLetter less what a
// shortfall against the word's count costs, or -WrongLetter for a letter
// the word lacks), and each further occurrence at most the steepest climb
// any letter's term has; an entry holds no more occurrences than its letter
// total, and no more than its length. Each block of 16 entries keeps the
// letters all its entries hold and the letters any of them holds, which
// bound a block; each entry keeps its own letters and total, which bound
// the entry more tightly. A bucket whose bound falls short of the bar is
// passed over; so is a block, unread, and an entry, unscored. (BlockBound
// has the formula.) The bound is an upper bound only while no sum wraps, so
// it is used only where the weights and the word's length keep every sum
// below 2^29; elsewhere every entry is scored, which is exact whatever the
// weights.
//
// The bar. The search keeps the best candidates found so far; the bar is
// the score the last of them holds once there are enough (the floor
// before), and a kernel reports only entries that reach it. Buckets are
// visited nearest length first, where the best scores usually are, so that
// the bar rises early. Ties are settled by the entries' places in the word
// list, never by the order they are met in.
#include "engine/candidate_search.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/wrapping.h"

namespace quenvar {
namespace {

// Bounds are only used while every sum stays below this, far from the
// int32 limits, so that no score can wrap and the bound is a true bound.
constexpr int64_t kExactLimit = int64_t{1} << 29;

int64_t Abs(int32_t v) { return std::abs(static_cast<int64_t>(v)); }

/// The letters of a word as the scans and bounds need them.
struct WordLetters {
  uint32_t mask = 0;
  int fewest = 0;  ///< the smallest count of a letter the word holds
  int most = 0;    ///< the largest
};

/// The per-word parts of the block bound, when no sum can wrap. A letter
/// of the word with count w adds RightLetter - (w - 1) * NotRightLetter at
/// its first occurrence in an entry; then its term climbs by
/// RightLetter + NotRightLetter an occurrence up to w and by -NotRightLetter
/// past it. Any other letter adds -WrongLetter an occurrence.
std::optional<BlockBound> LetterBoundOf(const PreparedWord& word, const WeightSet& w,
                                        const WordLetters& letters) {
  const int64_t letter_terms = 26 * 255 * (Abs(w.RightLetter) + Abs(w.NotRightLetter) +
                                           Abs(w.WrongLetter));
  const int64_t ends = Abs(w.RightFirstLet) + Abs(w.NotRightFirstLet) +
                       Abs(w.RightLastLet) + Abs(w.NotRightLastLet);
  const int64_t positions = static_cast<int64_t>(word.text.size()) * Abs(w.RightLetPos);
  if (ends + 2 * Abs(w.RightLength) + letter_terms + positions >= kExactLimit) return std::nullopt;
  BlockBound bound;
  bound.word_mask = letters.mask;
  // The first occurrence's share is linear in the word's count, so the
  // fewest or the most of any letter gives its largest value.
  const auto first_share = [&](int64_t count) { return w.RightLetter - (count - 1) * w.NotRightLetter; };
  const int64_t first_shared =
      letters.mask == 0 ? 0 : std::max(first_share(letters.fewest), first_share(letters.most));
  int64_t steepest = std::max<int64_t>(-int64_t{w.WrongLetter}, -int64_t{w.NotRightLetter});
  if (letters.most > 1) steepest = std::max<int64_t>(steepest, int64_t{w.RightLetter} + w.NotRightLetter);
  const int64_t per_letter = std::max<int64_t>(0, steepest);
  bound.per_letter = static_cast<int32_t>(per_letter);
  bound.shared_unit = static_cast<int32_t>(first_shared - per_letter);
  bound.foreign_unit = static_cast<int32_t>(-int64_t{w.WrongLetter} - per_letter);
  return bound;
}

}  // namespace

BucketScans::BucketScans(const CandidateIndex& index, const PreparedWord& word,
                         const WeightSet& weights)
    : index_(index), word_(word) {
  const ScoreScan common = WordScan(weights);
  for (ListKind kind : {ListKind::kFirstLetter, ListKind::kLastLetter}) {
    scans_[static_cast<int>(kind)] = common;
    AimAtList(kind, weights, scans_[static_cast<int>(kind)]);
  }
}

ScoreScan BucketScans::WordScan(const WeightSet& w) const {
  ScoreScan scan;
  WordLetters letters;
  letters.fewest = 255;
  int count_sum = 0;
  for (int letter = 0; letter < 26; ++letter) {
    const uint8_t count = word_.profile.LetterCounts[letter];
    if (count == 0) continue;
    scan.letters[scan.letter_kinds] = static_cast<uint8_t>(letter);
    scan.counts[scan.letter_kinds] = count;
    ++scan.letter_kinds;
    count_sum += count;
    letters.mask |= 1u << letter;
    letters.fewest = std::min<int>(letters.fewest, count);
    letters.most = std::max<int>(letters.most, count);
  }
  scan.sums_fit_bytes = count_sum <= 255;
  scan.word_total = word_.profile.LetterTotal;
  scan.place_bytes = reinterpret_cast<const uint8_t*>(word_.text.data());
  scan.same_total_delta = Wrapped(2 * Bits(w.RightLength));
  scan.per_common = Wrapped(Bits(w.RightLetter) + 2 * Bits(w.NotRightLetter));
  scan.per_present = Wrapped(0 - Bits(w.NotRightLetter));
  scan.per_shared = Wrapped(Bits(w.WrongLetter) - Bits(w.NotRightLetter));
  scan.per_total = Wrapped(0 - Bits(w.WrongLetter));
  scan.per_match = w.RightLetPos;
  if (const std::optional<BlockBound> bound = LetterBoundOf(word_, w, letters)) {
    scan.bounded = true;
    scan.block = *bound;
  }
  return scan;
}

void BucketScans::AimAtList(ListKind kind, const WeightSet& w, ScoreScan& scan) const {
  const bool first_list = kind == ListKind::kFirstLetter;
  const char other = first_list ? word_.LastLetter() : word_.FirstLetter();
  scan.end_key = other != 0 ? static_cast<uint8_t>(other) : 0xFF;
  scan.end_excludes = !first_list;
  const uint32_t ends = first_list ? Bits(w.RightFirstLet) - Bits(w.NotRightLastLet)
                                   : Bits(w.RightLastLet) - Bits(w.NotRightFirstLet);
  scan.base = Wrapped(ends - Bits(w.RightLength));
  scan.end_delta = first_list ? Wrapped(Bits(w.RightLastLet) + Bits(w.NotRightLastLet)) : 0;
}

const ScoreScan& BucketScans::For(ListKind kind, int length) {
  ScoreScan& scan = scans_[static_cast<int>(kind)];
  const char letter = kind == ListKind::kFirstLetter ? word_.FirstLetter() : word_.LastLetter();
  scan.columns = index_.Columns(kind, letter, length);
  scan.places = static_cast<int>(std::min<size_t>(word_.text.size(), static_cast<size_t>(length)));
  // Everything of a block's bound but its letters: each yes/no term at its
  // better side, every common place matching. Only where nothing can wrap.
  if (scan.bounded) {
    // No entry's letter total passes its length.
    const bool totals_can_match = scan.word_total <= length;
    BlockBound& bound = scan.block;
    bound.length = length;
    bound.entry_base = scan.base + std::max(0, scan.per_match) * scan.places +
                       bound.per_letter * length;
    bound.block_base = bound.entry_base + (totals_can_match ? std::max(0, scan.same_total_delta) : 0) +
                       std::max(0, scan.end_delta);
  }
  return scan;
}

int32_t BucketScans::BucketBound(const ScoreScan& scan, int length) {
  // As many of the word's letters as an entry of `length` bytes can hold.
  // Other letters add nothing here: per_letter is at least -WrongLetter, so
  // foreign_unit is never above 0.
  const BlockBound& bound = scan.block;
  const int word_letters = __builtin_popcount(bound.word_mask);
  return bound.block_base + std::max(0, bound.shared_unit) * std::min(word_letters, length);
}

namespace {

/// The best candidates so far, highest score first, ties in list order.
class BestCandidates {
 public:
  BestCandidates(size_t count, int32_t floor) : count_(count), floor_(floor) {
    // Room for the usual few; a caller may ask for far more than there are.
    best_.reserve(std::min<size_t>(count, 64) + 1);
  }

  /// The score a candidate must reach to be taken.
  int32_t Bar() const { return best_.size() < count_ ? floor_ : best_.back().score; }

  void Offer(uint32_t index, int32_t score) {
    if (score < Bar()) return;
    const auto before = [](const ScoredCandidate& a, const ScoredCandidate& b) {
      return a.score != b.score ? a.score > b.score : a.index < b.index;
    };
    const ScoredCandidate candidate{index, score};
    best_.insert(std::upper_bound(best_.begin(), best_.end(), candidate, before), candidate);
    if (best_.size() > count_) best_.pop_back();
  }

  std::vector<ScoredCandidate> Take() { return std::move(best_); }

 private:
  const size_t count_;
  const int32_t floor_;
  std::vector<ScoredCandidate> best_;
};

class Search {
 public:
  Search(const DictionaryView& dictionary, const PreparedWord& word, const WeightSet& weights,
         const SearchRequest& request)
      : dictionary_(dictionary), word_(word), weights_(weights),
        first_(word.FirstLetter()), last_(word.LastLetter()),
        total_(word.profile.LetterTotal),
        kernel_(request.kernel),
        scans_(dictionary.index, word, weights),
        best_(request.count, request.floor) {}

  std::vector<ScoredCandidate> Run() {
    VisitLengthsNearestFirst();
    VisitLongEntries(ListKind::kFirstLetter);
    VisitLongEntries(ListKind::kLastLetter);
    return best_.Take();
  }

 private:
  /// Lengths outwards from the word's own. The length ratio falls as a
  /// length moves away from the word's letter total on either side, so each
  /// side ends at its first length that fails the filter.
  void VisitLengthsNearestFirst() {
    const int top = CandidateIndex::kLongLength - 1;
    const int centre = std::clamp<int>(total_, 1, top);
    bool shorter = true;
    bool longer = true;
    for (int distance = 0; distance < top && (shorter || longer); ++distance) {
      if (shorter) shorter = VisitLength(centre - distance);
      if (longer && distance > 0) longer = VisitLength(centre + distance);
    }
  }

  /// Visits the buckets of entries `length` bytes long; false when there
  /// are none or the length fails the filter.
  bool VisitLength(int length) {
    if (length < 1 || length >= CandidateIndex::kLongLength ||
        !PassesLengthFilter(total_, length, weights_.MinLengthRatio)) {
      return false;
    }
    VisitBucket(ListKind::kFirstLetter, length);
    VisitBucket(ListKind::kLastLetter, length);
    return true;
  }

  void VisitBucket(ListKind kind, int length) {
    const ScoreScan& scan = scans_.For(kind, length);
    if (scan.columns.count == 0) return;
    if (scan.bounded && BucketScans::BucketBound(scan, length) < best_.Bar()) return;
    ScanHits hits;
    for (uint32_t from = 0; from < scan.columns.count;) {
      const int found = kernel_(scan, from, best_.Bar(), hits);
      for (int h = 0; h < found; ++h) {
        best_.Offer(dictionary_.index.WordAt(scan.columns.first_slot + hits.offset[h]),
                    hits.score[h]);
      }
    }
  }

  /// Long entries are few: each is filtered and scored on its own.
  void VisitLongEntries(ListKind kind) {
    const char letter = kind == ListKind::kFirstLetter ? first_ : last_;
    const CandidateIndex::Range range =
        dictionary_.index.Bucket(kind, letter, CandidateIndex::kLongLength);
    for (uint32_t slot = range.begin; slot < range.end; ++slot) {
      if (kind == ListKind::kLastLetter && first_ != 0 &&
          dictionary_.index.OtherEndAt(slot) == static_cast<uint8_t>(first_)) {
        continue;  // met in the first-letter list
      }
      const uint32_t index = dictionary_.index.WordAt(slot);
      const std::string_view text = dictionary_.words[index];
      if (!PassesLengthFilter(total_, text.size(), weights_.MinLengthRatio)) continue;
      best_.Offer(index, ScoreCandidate(word_, text, dictionary_.profiles[index], weights_).Total());
    }
  }

  const DictionaryView& dictionary_;
  const PreparedWord& word_;
  const WeightSet& weights_;
  const char first_;
  const char last_;
  const uint8_t total_;
  const ScanKernel kernel_;
  BucketScans scans_;
  BestCandidates best_;
};

}  // namespace

std::vector<ScoredCandidate> FindBestCandidates(const DictionaryView& dictionary,
                                                const PreparedWord& word,
                                                const WeightSet& weights,
                                                const SearchRequest& request) {
  if (request.count == 0) return {};
  return Search(dictionary, word, weights, request).Run();
}

}  // namespace quenvar
