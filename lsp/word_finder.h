// Finding the words to check in text that may be prose or code.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quenvar::lsp {

/// A word's place in the text it was found in.
struct WordSpan {
  size_t offset = 0;
  size_t length = 0;
  bool operator==(const WordSpan&) const = default;
};

/// The words of `text` the way programmers write them: identifiers split at
/// underscores, digits and case changes (camelCase, PascalCase, snake_case,
/// SCREAMING_CASE, HTTPServer as HTTP and Server), apostrophes kept inside
/// words ("isn't"). Left out: URLs, e-mail addresses, file paths,
/// hexadecimal numbers, UUIDs, words with letters beyond A to Z (the word
/// list has none), and words shorter than `min_length`. Offsets are relative
/// to `text`.
std::vector<WordSpan> FindWords(std::string_view text, size_t min_length);

}  // namespace quenvar::lsp
