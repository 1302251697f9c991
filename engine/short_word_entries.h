// The entries a short typed word may have been meant as that recognition's
// length filter keeps apart from it: the common short entries within two
// typing slips, whatever their length ("fo" and "ot" for "of", "i" for "it").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quenvar {

class NeverSuggestList;
class QuenvarClass;
class WordFrequencies;

/// Finds the common entries near a short word; the dictionary must outlive it.
class ShortWordEntries {
 public:
  /// Words of up to this many letters are short.
  static constexpr size_t kShortWord = 4;

  ShortWordEntries(const QuenvarClass& dictionary, const WordFrequencies& frequencies,
                   const NeverSuggestList& never_suggest);

  /// Appends to `entries` the common entries (of up to kShortWord + 2
  /// letters, none never to suggest) within two slips of `word` that are
  /// not in it yet, in list order; nothing for a word longer than kShortWord.
  void Collect(std::string_view word, std::vector<uint32_t>& entries) const;

 private:
  struct CommonEntry {
    uint32_t index = 0;
    uint32_t letters = 0;  ///< bit i: holds the letter 'A' + i
    uint32_t length = 0;
  };

  const QuenvarClass& dictionary_;
  std::vector<CommonEntry> common_;
};

}  // namespace quenvar
