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
// at its better side (other end matching or not, totals equal or not) and
// each letter at the most it can add: a letter's first occurrence adds a
// known amount (RightLetter less what a shortfall against the word's count
// costs, or -WrongLetter for a letter the word lacks); only as many further
// occurrences as the word has past each letter's first can climb towards
// the word's count, and every other one adds at most the flatter of
// -NotRightLetter and -WrongLetter; an entry holds no more occurrences than
// its letter total, and no more than its length. A place can only match
// one of the word's occurrences of a letter the entry holds, or one of the
// word's other bytes. Each block of 16 entries keeps the letters all its
// entries hold and the letters any of them holds, which bound a block; each
// entry keeps its own letters and total, which bound the entry more
// tightly. A bucket whose bound falls short of the bar is passed over; so
// is a block, unread, and an entry, unscored. (ScanBounds has the
// formulas.) Where the weights charge so much for a letter the word lacks
// that an entry holding one cannot reach the bar (as the default weights
// do), an open block is also passed over when none of its entries is made
// of the word's letters alone: one vector test a block, where the entries'
// own bounds take a dozen steps and a block's letter summaries cannot tell.
// The vector kernels' entry bounds count an entry's matching places
// themselves, where its letters would bound them only loosely: a byte
// compare per place for a whole group, the same pass its scoring makes.
// The bound is an upper bound only while no sum wraps, so it is used only
// where the weights and the word's length keep every sum below 2^29;
// elsewhere every entry is scored, which is exact whatever the weights.
//
// The bar. The search keeps the best candidates found so far; the bar is
// the score the last of them holds once there are enough (the floor
// before), and a kernel reports only entries that reach it. Buckets are
// visited highest bound first, equal bounds nearest length first: the best
// scores are usually where the bound is highest, wherever the weights put
// them (near the word's length for most, far from it where a length term
// or a letter term rewards longer or shorter entries), so the bar rises
// early, and once it passes a bucket's bound it passes every bucket left.
// Ties are settled by the entries' places in the word list, never by the
// order they are met in.
#include "engine/candidate_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdlib>
#include <optional>
#include <span>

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
  int fewest = 0;   ///< the smallest count of a letter the word holds
  int most = 0;     ///< the largest
  int repeats = 0;  ///< occurrences past each letter's first
};

/// The per-word parts of the bounds, when no sum can wrap. A letter of the
/// word with count w adds RightLetter - (w - 1) * NotRightLetter at its
/// first occurrence in an entry; then its term climbs by
/// RightLetter + NotRightLetter an occurrence up to w and by -NotRightLetter
/// past it. Any other letter adds -WrongLetter an occurrence.
std::optional<ScanBounds> WordBoundsOf(const PreparedWord& word, const WeightSet& w,
                                       const WordLetters& letters) {
  const int64_t letter_terms = 26 * 255 * (Abs(w.RightLetter) + Abs(w.NotRightLetter) +
                                           Abs(w.WrongLetter));
  const int64_t ends = Abs(w.RightFirstLet) + Abs(w.NotRightFirstLet) +
                       Abs(w.RightLastLet) + Abs(w.NotRightLastLet);
  // A block's bound may count a place for each of the word's letters
  // besides its own places.
  const int64_t positions = static_cast<int64_t>(word.text.size() + 26) * Abs(w.RightLetPos);
  if (ends + 2 * Abs(w.RightLength) + letter_terms + positions >= kExactLimit) return std::nullopt;
  ScanBounds bound;
  bound.word_mask = letters.mask;
  // The first occurrence's share is linear in the word's count, so the
  // fewest or the most of any letter gives its largest value.
  const auto first_share = [&](int64_t count) { return w.RightLetter - (count - 1) * w.NotRightLetter; };
  bound.first_shared = static_cast<int32_t>(
      letters.mask == 0 ? 0 : std::max(first_share(letters.fewest), first_share(letters.most)));
  bound.first_foreign = -w.WrongLetter;
  bound.flat = static_cast<int32_t>(std::max(-int64_t{w.WrongLetter}, -int64_t{w.NotRightLetter}));
  bound.climb = static_cast<int32_t>(
      std::max<int64_t>(bound.flat, int64_t{w.RightLetter} + w.NotRightLetter));
  // No entry in a bucket has as many further occurrences, or places.
  bound.repeats = std::min(letters.repeats, kMaxScanPlaces);
  const int non_letters = static_cast<int>(word.text.size()) - word.profile.LetterTotal;
  bound.match_unit = std::max(0, w.RightLetPos);
  bound.match_extra = std::min(letters.repeats + non_letters, kMaxScanPlaces);
  return bound;
}

/// The forms that bound every block of a bucket of entries `length` bytes
/// long: the yes/no terms at their better sides, and each of the two
/// pieces of the letters' further occurrences and of the places. An
/// entry's further occurrences E are at most length - |A| - |B|, and
///   climb * m + flat * (E - m) <= min(climb' * E, (climb' - flat') * repeats + flat' * E)
/// (climb' and flat' being climb and flat when positive, else 0), and
///   min(places, |A| + match_extra) is each of its two sides at most.
/// A piece that is never the lower one is left out.
void SetBlockForms(ScoreScan& scan, int length) {
  // No sum can wrap in a bounded scan (see kExactLimit), so 32 bits hold
  // every piece.
  ScanBounds& bound = scan.bound;
  const int32_t climb = std::max(0, bound.climb);
  const int32_t flat = std::max(0, bound.flat);
  // Each piece: its base and its unit per letter of either kind.
  int32_t further_base[2];
  int32_t further_unit[2];
  int further_pieces = 0;
  if (bound.repeats > 0 || climb == flat) {
    further_base[further_pieces] = climb * length;
    further_unit[further_pieces++] = -climb;
  }
  if (bound.repeats < length && climb != flat) {
    further_base[further_pieces] = (climb - flat) * bound.repeats + flat * length;
    further_unit[further_pieces++] = -flat;
  }
  // Each piece: its base and its unit per letter of the word.
  int32_t place_base[2] = {bound.match_unit * scan.places, 0};
  int32_t place_unit[2] = {0, 0};
  int place_pieces = 1;
  if (bound.match_unit > 0 && bound.match_extra < scan.places) {
    place_base[1] = bound.match_unit * bound.match_extra;
    place_unit[1] = bound.match_unit;
    place_pieces = 2;
  }
  const bool totals_can_match = scan.word_total <= length;  // no entry's total passes its length
  const int32_t yes_no = scan.base + (totals_can_match ? std::max(0, scan.same_total_delta) : 0) +
                         std::max(0, scan.end_delta);
  // An entry holds at most the word's letters; where the weights charge
  // for a letter the word lacks, every form falls with such letters, and
  // for an entry holding one is largest at the most of the word's letters
  // (or none, where they lower it) and just that one.
  const bool charges_foreign = bound.first_foreign < 0;
  bound.foreign_entry = INT32_MAX;
  bound.form_count = 0;
  for (int f = 0; f < further_pieces; ++f) {
    for (int p = 0; p < place_pieces; ++p) {
      const LinearBound form = {yes_no + further_base[f] + place_base[p],
                                bound.first_shared + further_unit[f] + place_unit[p],
                                bound.first_foreign + further_unit[f]};
      bound.forms[bound.form_count++] = form;
      if (charges_foreign) {
        bound.foreign_entry = std::min(
            bound.foreign_entry,
            form.base + std::max(0, form.shared_unit) * scan.letter_kinds + form.foreign_unit);
      }
    }
  }
}

}  // namespace

BucketScans::BucketScans(const CandidateIndex& index, const PreparedWord& word,
                         const WeightSet& weights)
    : index_(index), word_(word) {
  ScoreScan& first = scans_[static_cast<int>(ListKind::kFirstLetter)];
  ScoreScan& last = scans_[static_cast<int>(ListKind::kLastLetter)];
  SetWordScan(weights, first);
  last = first;
  AimAtList(ListKind::kFirstLetter, weights, first);
  AimAtList(ListKind::kLastLetter, weights, last);
}

void BucketScans::SetWordScan(const WeightSet& w, ScoreScan& scan) const {
  WordLetters letters;
  letters.mask = LetterMask(word_.profile);
  letters.fewest = 255;
  int count_sum = 0;
  for (uint32_t left = letters.mask; left != 0; left &= left - 1) {
    const int letter = std::countr_zero(left);
    const uint8_t count = word_.profile.LetterCounts[letter];
    scan.letters[scan.letter_kinds] = static_cast<uint8_t>(letter);
    scan.counts[scan.letter_kinds] = count;
    ++scan.letter_kinds;
    count_sum += count;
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
  letters.repeats = count_sum - scan.letter_kinds;
  if (const std::optional<ScanBounds> bound = WordBoundsOf(word_, w, letters)) {
    scan.bounded = true;
    scan.bound = *bound;
  }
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
  AimAtLength(scan, length);
  return scan;
}

const ScoreScan& BucketScans::Bounding(ListKind kind, int length) {
  ScoreScan& scan = scans_[static_cast<int>(kind)];
  scan.columns.count = 0;
  AimAtLength(scan, length);
  return scan;
}

void BucketScans::AimAtLength(ScoreScan& scan, int length) const {
  scan.places = static_cast<int>(std::min<size_t>(word_.text.size(), static_cast<size_t>(length)));
  if (scan.bounded) {
    SetBlockForms(scan, length);
  }
}

int32_t BucketScans::BucketBound(const ScoreScan& scan, int length) {
  // As many of the word's letters as an entry of `length` bytes can hold,
  // and no other: no form gains by another letter (flat is at least
  // -WrongLetter).
  const int word_letters = std::min(scan.letter_kinds, length);
  int32_t least = INT32_MAX;
  for (const LinearBound& form : scan.bound.Forms()) {
    least = std::min(least, form.base + std::max(0, form.shared_unit) * word_letters);
  }
  return least;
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
    QueueBuckets();
    for (const uint64_t key : std::span(order_.data(), queued_)) {
      const QueuedBucket& bucket = queue_[static_cast<uint32_t>(key)];
      if (bucket.bound < best_.Bar()) break;  // and so are all the rest
      VisitBucket(bucket);
    }
    VisitLongEntries(ListKind::kFirstLetter);
    VisitLongEntries(ListKind::kLastLetter);
    return best_.Take();
  }

 private:
  /// A bucket to visit, with the bound of every score in it.
  struct QueuedBucket {
    int32_t bound;
    ListKind kind;
    int length;
  };
  static constexpr int kMaxQueued = 2 * (CandidateIndex::kLongLength - 1);

  /// Queues every bucket whose length passes the filter and that holds an
  /// entry, in the order they are visited: highest bound first, equal
  /// bounds (every one, when the buckets are unbounded) by their lengths
  /// outwards from the word's own.
  void QueueBuckets() {
    const int top = CandidateIndex::kLongLength - 1;
    const int centre = std::clamp<int>(total_, 1, top);
    bool shorter = true;
    bool longer = true;
    // The length ratio falls as a length moves away from the word's letter
    // total on either side, so each side ends at its first length that
    // fails the filter.
    for (int distance = 0; distance < top && (shorter || longer); ++distance) {
      if (shorter) shorter = QueueLength(centre - distance);
      if (longer && distance > 0) longer = QueueLength(centre + distance);
    }
    std::sort(order_.begin(), order_.begin() + queued_);
  }

  /// Queues the buckets of entries `length` bytes long; false when the
  /// length is out of range or fails the filter.
  bool QueueLength(int length) {
    if (length < 1 || length >= CandidateIndex::kLongLength ||
        !PassesLengthFilter(total_, length, weights_.MinLengthRatio)) {
      return false;
    }
    for (ListKind kind : {ListKind::kFirstLetter, ListKind::kLastLetter}) {
      const char letter = kind == ListKind::kFirstLetter ? first_ : last_;
      if (dictionary_.index.Bucket(kind, letter, length).empty()) continue;
      const ScoreScan& scan = scans_.Bounding(kind, length);
      const int32_t bound = scan.bounded ? BucketScans::BucketBound(scan, length) : INT32_MAX;
      queue_[queued_] = {bound, kind, length};
      // Sorted by this key, the highest bound comes first and equal bounds
      // keep their order.
      const uint32_t lower = ~(static_cast<uint32_t>(bound) ^ 0x80000000u);
      order_[queued_] = uint64_t{lower} << 32 | static_cast<uint32_t>(queued_);
      ++queued_;
    }
    return true;
  }

  void VisitBucket(const QueuedBucket& bucket) {
    const ScoreScan& scan = scans_.For(bucket.kind, bucket.length);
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
  std::array<QueuedBucket, kMaxQueued> queue_;
  std::array<uint64_t, kMaxQueued> order_;
  int queued_ = 0;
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
