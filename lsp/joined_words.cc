/*
 * Judges a word by its spelling and a caller's lookup: as two known words run together, or as a
 * known word with an s added. Both tests check length and letters first, so the lookup only sees
 * plausible parts.
 */
#include "lsp/joined_words.h"

#include <algorithm>

namespace quenvar::lsp {
namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

/// Small letters, capitals, or one capital then small letters: a run that
/// no case change cut, so nothing marks where its words meet.
bool IsOneCase(std::string_view word) {
  if (word.empty()) return false;
  const std::string_view rest = word.substr(1);
  if (std::all_of(word.begin(), word.end(), IsUpper)) return true;
  return (IsLower(word.front()) || IsUpper(word.front())) && std::all_of(rest.begin(), rest.end(), IsLower);
}

}  // namespace

bool IsTwoKnownWordsJoined(std::string_view word, const std::function<bool(std::string_view)>& known) {
  if (word.size() < 2 * kMinJoinedPart || !IsOneCase(word)) return false;
  // Shorter left parts come first: "catshat" is tried as "cat" and "shat", then as "cats" and
  // "hat".
  for (size_t cut = kMinJoinedPart; cut + kMinJoinedPart <= word.size(); ++cut) {
    if (known(word.substr(0, cut)) && known(word.substr(cut))) return true;
  }
  return false;
}

bool IsPluralOfKnownWord(std::string_view word, const std::function<bool(std::string_view)>& known) {
  // Five letters with the s leave a stem of four. The length test also keeps back() off an empty
  // word.
  if (word.size() < 5 || (word.back() != 's' && word.back() != 'S')) return false;
  const std::string_view stem = word.substr(0, word.size() - 1);
  const auto ends_in = [&](std::string_view ending) {
    // Only the stem is lowered, so endings must be given in small letters: "CHURCHS" fails on
    // "ch".
    return stem.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), stem.end() - static_cast<std::ptrdiff_t>(ending.size()),
                      [](char want, char have) { return want == (IsUpper(have) ? have + 32 : have); });
  };
  for (std::string_view ending : {"s", "x", "z", "ch", "sh", "y"}) {
    if (ends_in(ending)) return false;
  }
  return known(stem);
}

}  // namespace quenvar::lsp
