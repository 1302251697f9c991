// Exact scores of a bucket of candidates, a vector of candidates at a time.
// Why the score takes this form, and how the search uses the bounds, is told
// once, at the top of candidate_search.cc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quenvar {

/// Entries summed up by one block summary.
inline constexpr uint32_t kScanBlock = 16;
/// The most places a scan compares: buckets hold entries shorter than this.
inline constexpr int kMaxScanPlaces = 64;
/// The most hits one call of a kernel reports.
inline constexpr int kMaxScanHits = 64;
/// Bytes readable past the end of every column, so that a vector load that
/// starts inside a bucket never leaves the arrays.
inline constexpr size_t kColumnPadding = 64;

/// One bucket of entries of one length, column by column.
struct BucketColumns {
  /// The count of letter k of entry i, at letter_counts[k * letter_stride + i].
  const uint8_t* letter_counts = nullptr;
  size_t letter_stride = 0;
  /// The upper-cased byte at place p of entry i, at places[p * place_stride + i].
  const uint8_t* places = nullptr;
  uint32_t place_stride = 0;
  const uint8_t* letter_total = nullptr;
  /// The entry's other end: see CandidateIndex::OtherEndAt.
  const uint8_t* other_end = nullptr;
  /// The entry's letters, bit k for letter k.
  const uint32_t* letter_mask = nullptr;
  /// Per block of kScanBlock entries, from entry 0: the letters every entry
  /// of the block has, and the letters some entry has.
  const uint32_t* block_all = nullptr;
  const uint32_t* block_any = nullptr;
  uint32_t count = 0;
  uint32_t first_slot = 0;  ///< the slot of entry 0 in the index
};

/// A bound linear in an entry's letters: base + shared_unit * |A| +
/// foreign_unit * |B|, A being the letters of the word the entry holds and B
/// its other letters.
struct LinearBound {
  int32_t base = 0;
  int32_t shared_unit = 0;
  int32_t foreign_unit = 0;
};

/// Upper bounds of the scores in a bucket. Take an entry with letter total
/// T, holding the word's letters A and the letters B besides, and let
/// E = T - |A| - |B| be its occurrences past each letter's first. Its
/// letters add at most
///   first_shared * |A| + first_foreign * |B| + climb * m + flat * (E - m),
///   m = min(E, repeats),
/// since at most `repeats` further occurrences can climb towards the word's
/// count; and its places at most match_unit * min(places, |A| + match_extra),
/// since a place can only match one of the word's occurrences of a letter it
/// holds, or one of its other bytes. With the yes/no terms as they are that is
/// the entry's bound. A block's entries differ, so a block is bounded by
/// each of `forms`, linear bounds that hold for every entry of the bucket
/// with the yes/no terms at their better sides; the least of them, with |A|
/// and |B| read from the block's letter summaries wherever they make a form
/// largest, bounds the block.
struct ScanBounds {
  static constexpr int kMaxForms = 4;
  LinearBound forms[kMaxForms];
  int form_count = 0;
  std::span<const LinearBound> Forms() const { return {forms, static_cast<size_t>(form_count)}; }
  int32_t first_shared = 0;   ///< the most a first occurrence of the word's letters adds
  int32_t first_foreign = 0;  ///< what a first occurrence of another letter adds
  int32_t climb = 0;          ///< the most a climbing further occurrence adds
  int32_t flat = 0;           ///< the most any other further occurrence adds
  int32_t repeats = 0;        ///< the word's occurrences past each letter's first, at most 64
  int32_t match_unit = 0;     ///< RightLetPos, or 0 when it takes
  int32_t match_extra = 0;    ///< repeats and the word's bytes that are no letter, at most 64
  /// A bound of every entry that holds a letter the word lacks; INT32_MAX
  /// where no form falls with such letters, or the weights do not charge
  /// for them.
  int32_t foreign_entry = INT32_MAX;
  uint32_t word_mask = 0;     ///< the word's letters, bit k for letter k
};

/// A bucket and the word it is scored against. With the word's letters l
/// (count w_l) and an entry's counts c_l, the kernels sum per entry
///   common  = sum of min(w_l, c_l),
///   present = sum of w_l where c_l > 0,
///   shared  = sum of c_l,
///   total   = the entry's letter total,
///   matches = places p < `places` where the entry's byte is place_bytes[p],
/// and its score is base + per_common * common + per_present * present
/// + per_shared * shared + per_total * total + per_match * matches
/// + same_total_delta (when total is word_total) + end_delta (when its other
/// end is end_key), all modulo 2^32 as the score's own terms wrap. An entry
/// whose other end is end_key is skipped instead when `end_excludes`.
struct ScoreScan {
  BucketColumns columns;

  int letter_kinds = 0;       ///< letters in the word
  uint8_t letters[26] = {};   ///< the word's letters, as 0 to 25
  uint8_t counts[26] = {};    ///< the word's count of each
  int places = 0;             ///< at most kMaxScanPlaces
  const uint8_t* place_bytes = nullptr;  ///< the word's text
  uint8_t word_total = 0;
  uint8_t end_key = 0;
  bool end_excludes = false;
  /// Whether the word's counts sum to at most 255, so that every per-entry
  /// sum fits a byte; the vector kernels leave any other scan to the
  /// portable one.
  bool sums_fit_bytes = true;

  int32_t base = 0;
  int32_t per_common = 0;
  int32_t per_present = 0;
  int32_t per_shared = 0;
  int32_t per_total = 0;
  int32_t per_match = 0;
  int32_t same_total_delta = 0;
  int32_t end_delta = 0;

  /// Present when no score can wrap: blocks and entries whose bound falls
  /// short of the threshold are then passed over unread.
  bool bounded = false;
  ScanBounds bound;
};

/// The entries that reached the threshold: their places in the bucket and
/// their scores, in ascending order of place.
struct ScanHits {
  uint32_t offset[kMaxScanHits];
  int32_t score[kMaxScanHits];
};

/// Scans a bucket from entry `from` (0, or where an earlier call left it)
/// on, and stops after the first group of entries that holds entries
/// scoring at least `threshold`: writes those to `hits` and returns how
/// many; `from` moves past the entries scanned.
using ScanKernel = int (*)(const ScoreScan& scan, uint32_t& from, int32_t threshold,
                           ScanHits& hits);

/// A kernel with the name of the instruction set it uses.
struct NamedScanKernel {
  const char* name;
  ScanKernel kernel;
};

/// Every kernel this processor runs, the portable one first.
std::vector<NamedScanKernel> AvailableScanKernels();

/// The fastest kernel this processor runs, chosen once at run time.
NamedScanKernel FastestScanKernel();

/// The portable kernel, one entry at a time, in 32-bit arithmetic: it takes
/// words of any length.
int ScanPortable(const ScoreScan& scan, uint32_t& from, int32_t threshold, ScanHits& hits);

/// The bound of block `block` of the scan (see ScanBounds).
int32_t BlockBoundOf(const ScoreScan& scan, uint32_t block);

/// The bound of entry `i` of the scan (see ScanBounds).
int32_t EntryBoundOf(const ScoreScan& scan, uint32_t i);

/// The exact score of entry `i`, worked out one term at a time.
int32_t EntryScore(const ScoreScan& scan, uint32_t i);

}  // namespace quenvar
