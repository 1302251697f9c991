// Finding the best candidates of a word: see candidate_search.cc for how.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/letter_profile.h"
#include "engine/candidate_index.h"
#include "engine/score.h"
#include "engine/score_scan.h"
#include "engine/weight_set.h"

namespace quenvar {

/// The dictionary as the search reads it.
struct DictionaryView {
  std::span<const std::string_view> words;
  std::span<const ApproximizerClass> profiles;
  const CandidateIndex& index;
};

/// The scans of one word's buckets: the word's letters and the weights
/// folded into per-entry units once, the columns and places per bucket.
class BucketScans {
 public:
  BucketScans(const CandidateIndex& index, const PreparedWord& word, const WeightSet& weights);

  /// The scan of the bucket of the word's list of `kind` whose entries are
  /// `length` bytes long (below CandidateIndex::kLongLength), valid until
  /// the next call. Bounded when no sum of the word's scores can wrap.
  const ScoreScan& For(ListKind kind, int length);
  /// The same scan without its columns: enough for BucketBound, and
  /// cheaper.
  const ScoreScan& Bounding(ListKind kind, int length);

  /// A bound of every score in the bucket `scan`, from its length alone.
  static int32_t BucketBound(const ScoreScan& scan, int length);

 private:
  /// Sets what the scans of both lists share on `scan`, as yet untouched.
  void SetWordScan(const WeightSet& weights, ScoreScan& scan) const;
  /// Sets what differs between the two lists.
  void AimAtList(ListKind kind, const WeightSet& weights, ScoreScan& scan) const;
  /// Sets what differs between the buckets of a list but their columns.
  void AimAtLength(ScoreScan& scan, int length) const;

  const CandidateIndex& index_;
  const PreparedWord& word_;
  ScoreScan scans_[2];
};

/// A candidate with its score.
struct ScoredCandidate {
  uint32_t index = 0;  ///< place of the entry in the word list
  int32_t score = 0;
};

/// What to look for: the `count` best candidates that score at least
/// `floor`, and the kernel that scores buckets.
struct SearchRequest {
  size_t count = 1;
  int32_t floor = INT32_MIN;
  ScanKernel kernel = nullptr;
};

/// The request's best candidates of `word` (prepared, not empty), highest
/// score first, ties in list order: exactly what scoring every candidate
/// and sorting would give.
std::vector<ScoredCandidate> FindBestCandidates(const DictionaryView& dictionary,
                                                const PreparedWord& word,
                                                const WeightSet& weights,
                                                const SearchRequest& request);

}  // namespace quenvar
