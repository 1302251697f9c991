// Cutting a typed word into the parts a spell checker judges one by one.
#pragma once

#include <string_view>
#include <vector>

namespace quenvar {

/// One part of a word: a run of letters (any script, with their marks),
/// digits and apostrophes, as it stands in the word.
struct WordPart {
  size_t offset = 0;  ///< where the part starts in the word, in bytes
  std::string_view text;
  bool has_digit = false;

  bool operator==(const WordPart&) const = default;
};

/// The parts of `word` (plain apostrophes only), in order: a hyphen, a
/// blank, any other punctuation or a byte that is no UTF-8 separates them.
std::vector<WordPart> CutIntoParts(std::string_view word);

/// `part` without the apostrophes at its ends (quotation marks, not letters).
std::string_view WithoutOuterApostrophes(std::string_view part);

}  // namespace quenvar
