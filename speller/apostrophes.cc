/*
 * Converts between the plain apostrophe and two typographic ones by replacing byte sequences in
 * UTF-8 text. A caller can note the kind a word uses, look the word up in plain form, and put that
 * kind back into the answer.
 */
#include "speller/apostrophes.h"

#include <algorithm>

namespace quenvar {
namespace {

constexpr std::string_view kRightSingleQuote = "\xe2\x80\x99";  // U+2019
constexpr std::string_view kModifierApostrophe = "\xca\xbc";    // U+02BC

// `from` must not be empty, or the position would not advance and the loop would not end.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  size_t pos = 0;
  for (size_t found; (found = text.find(from, pos)) != std::string_view::npos; pos = found + from.size()) {
    result.append(text.substr(pos, found - pos)).append(to);
  }
  result.append(text.substr(pos));
  return result;
}

}  // namespace

std::string_view TypedApostrophe(std::string_view word) {
  const size_t plain = word.find(kPlainApostrophe);
  const size_t quote = word.find(kRightSingleQuote);
  const size_t modifier = word.find(kModifierApostrophe);
  // npos is the largest size_t, so an absent kind loses to one that is present.
  const size_t first = std::min({plain, quote, modifier});
  if (first == std::string_view::npos || first == plain) return kPlainApostrophe;
  return first == quote ? kRightSingleQuote : kModifierApostrophe;
}

std::string WithPlainApostrophes(std::string_view word) {
  return ReplaceAll(ReplaceAll(word, kRightSingleQuote, kPlainApostrophe), kModifierApostrophe,
                    kPlainApostrophe);
}

std::string WithApostrophe(std::string_view text, std::string_view apostrophe) {
  return ReplaceAll(text, kPlainApostrophe, apostrophe);
}

}  // namespace quenvar
