// The characters beyond ASCII that end a word: Unicode spaces and
// typographic punctuation, which word processors and phones put where a
// keyboard gives a blank, a hyphen or a quotation mark.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace quenvar {

/// A range of code points, first and last included.
struct CodePointRange {
  char32_t first;
  char32_t last;
};

/// Every space and punctuation mark beyond ASCII that ends a word: the
/// no-break spaces, the spaces of U+2000 to U+200B, the dashes, quotation
/// marks, ellipsis and other marks of General Punctuation, the guillemets,
/// the inverted marks and the ideographic space, commas, stops and brackets.
std::span<const CodePointRange> TypographicBreaks();

/// The byte length of the break (one of TypographicBreaks, UTF-8 encoded)
/// that starts at byte `at` of `text`; 0 when none starts there. A right
/// single quotation mark between two letters is an apostrophe ("isn’t") and
/// belongs to its word.
size_t TypographicBreakAt(std::string_view text, size_t at);

}  // namespace quenvar
