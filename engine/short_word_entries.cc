#include "engine/short_word_entries.h"

#include <algorithm>

#include "engine/edit_distance.h"
#include "engine/never_suggest.h"
#include "engine/quenvar.h"
#include "engine/text.h"
#include "engine/word_frequencies.h"

namespace quenvar {
namespace {

/// Entries used at least this often (20 * log10(count + 1) in SUBTLEX-US:
/// some 3,000 uses in 51 million words) count as common: about 2,000 short
/// entries, the words a short typo most likely stands for.
constexpr uint8_t kCommonFrequency = 70;

uint32_t LettersOf(std::string_view word) {
  uint32_t letters = 0;
  for (const char c : word) {
    const auto raised = static_cast<unsigned char>(UpCase(c));
    if (IsLetter(raised)) letters |= uint32_t{1} << (raised - 'A');
  }
  return letters;
}

/// Whether `bits` has at most two bits set.
bool AtMostTwo(uint32_t bits) {
  bits &= bits - 1;
  bits &= bits - 1;
  return bits == 0;
}

}  // namespace

ShortWordEntries::ShortWordEntries(const QuenvarClass& dictionary, const WordFrequencies& frequencies,
                                   const NeverSuggestList& never_suggest)
    : dictionary_(dictionary) {
  for (uint32_t index = 0; index < dictionary.WordCount(); ++index) {
    const std::string_view entry = dictionary.Word(index);
    if (frequencies.Of(index) >= kCommonFrequency && entry.size() <= kShortWord + 2 &&
        !never_suggest.Contains(index)) {
      common_.push_back({index, LettersOf(entry), static_cast<uint32_t>(entry.size())});
    }
  }
}

void ShortWordEntries::Collect(std::string_view word, std::vector<uint32_t>& entries) const {
  if (word.size() > kShortWord) return;
  const uint32_t letters = LettersOf(word);
  const EditDistanceFrom distance_from(word);
  for (const CommonEntry& entry : common_) {
    // Each slip brings in at most one letter, takes away at most one and
    // changes the length by at most one: cheap tests before the distance.
    if (entry.length + 2 < word.size() || entry.length > word.size() + 2 ||
        !AtMostTwo(entry.letters & ~letters) || !AtMostTwo(letters & ~entry.letters)) {
      continue;
    }
    if (distance_from.To(dictionary_.Word(entry.index), 3) <= 2 &&
        std::find(entries.begin(), entries.end(), entry.index) == entries.end()) {
      entries.push_back(entry.index);
    }
  }
}

}  // namespace quenvar
