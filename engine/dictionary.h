// The word list with everything recognition reads of it: what a
// QuenvarClass holds behind its public face.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/candidate_index.h"
#include "engine/candidate_search.h"
#include "engine/exact_index.h"
#include "engine/huge_page_allocator.h"
#include "engine/index_file.h"
#include "engine/letter_profile.h"
#include "engine/quenvar.h"
#include "engine/score.h"
#include "engine/score_scan.h"

namespace quenvar {

/// The word list with everything recognition reads of it. Entries point
/// into `text`, which a move of the vector keeps in place.
struct QuenvarClass::Dictionary {
  ScanKernel kernel;
  BigVector<char> text;
  BigVector<std::string_view> words;
  BigVector<ApproximizerClass> profiles;
  CandidateIndex index;
  ExactIndex exact;

  explicit Dictionary(ScanKernel scan_kernel) : kernel(scan_kernel) {}

  /// A dictionary of the lines of `text`, which it keeps.
  static std::unique_ptr<Dictionary> Of(BigVector<char> text, ScanKernel kernel);

  // Kept in an index file and read back (engine/dictionary_index_file.cc):

  /// The key of the index file of a dictionary of the lines of `text`.
  static IndexFileKey IndexKeyOf(const BigVector<char>& text);

  /// The dictionary of the lines of `text`, which it takes, read from
  /// `index_file`; null, leaving `text` alone, when that file is not the
  /// index of this text (`key`, from IndexKeyOf).
  static std::unique_ptr<Dictionary> Read(BigVector<char>& text, const std::string& index_file,
                                          const IndexFileKey& key, ScanKernel kernel);

  /// Keeps the dictionary in `index_file` for Read, under `key` (from
  /// IndexKeyOf of its text); false when it cannot.
  bool Write(const std::string& index_file, const IndexFileKey& key) const;

  DictionaryView View() const { return {words, profiles, index}; }

  /// The entry that recognition answers `prepared` (not empty) with, if
  /// any: the exact look-up's, else the best candidate that scores enough.
  std::optional<std::string_view> Recognized(const PreparedWord& prepared,
                                             const WeightSet& weights) const;

  /// The request's best candidates of `prepared`, which the exact look-up
  /// did not find.
  std::vector<ScoredCandidate> Best(const PreparedWord& prepared, const WeightSet& weights,
                                    size_t count, int32_t floor) const;
};


}  // namespace quenvar
