// Finding the words to check in text that may be prose or code.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace quenvar::lsp {

/// A word's place in the text it was found in.
struct WordSpan {
  size_t offset = 0;
  size_t length = 0;
  bool operator==(const WordSpan&) const = default;
};

/// How FindWords reads a text.
struct WordRules {
  size_t min_length = 3;  ///< shorter words are left out
  /// Source code: string escapes (\n, \x41, \u00e9) and the prefixes glued
  /// to a string's quote (f'..., rb'...) are no part of a word.
  bool code = false;
  /// Whether a word is known, asked before a run of letters is cut at its
  /// case changes; empty: every case change cuts.
  std::function<bool(std::string_view)> known;
};

/// The words of `text` the way programmers write them: identifiers split at
/// underscores, digits and case changes (camelCase, PascalCase, snake_case,
/// SCREAMING_CASE, HTTPServer as HTTP and Server), apostrophes kept inside
/// words ("isn't", and "isn’t" with U+2019 or U+02BC). A run of letters
/// that is known whole stays whole (GitHub), as do neighbours that are
/// known together (Java and Script in getJavaScript); a run of capitals is
/// cut from the word after it only where that word is known (HTTP and
/// Server) or the capitals are (GL and sizei), else it stays whole
/// (GLsizei). Left out: URLs, e-mail addresses, handles and decorators
/// (`@cclauss`, `@property`), file paths, hexadecimal
/// numbers, UUIDs, words with letters beyond A to Z (the word list has
/// none), and words shorter than `min_length`. Offsets are relative to
/// `text`.
std::vector<WordSpan> FindWords(std::string_view text, const WordRules& rules);

}  // namespace quenvar::lsp
