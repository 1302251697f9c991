/*
 * Walks a word one UTF-8 character at a time and gathers neighbouring letters, digits and
 * apostrophes into parts. The parts are views into the caller's word, not copies, so that word
 * must outlive them.
 */
#include "enchant/word_parts.h"

#include <glib.h>

namespace quenvar {
namespace {

/// What one character of a word is to the cutting.
enum class CharacterKind { kLetter, kDigit, kSeparator };

CharacterKind KindOf(gunichar c) {
  // Marks count as letters so that an accent typed as a separate combining character does not cut
  // its word.
  if (c == '\'' || g_unichar_isalpha(c) || g_unichar_ismark(c)) return CharacterKind::kLetter;
  if (g_unichar_isdigit(c)) return CharacterKind::kDigit;
  return CharacterKind::kSeparator;
}

}  // namespace

std::vector<WordPart> CutIntoParts(std::string_view word) {
  std::vector<WordPart> parts;
  bool in_part = false;
  size_t pos = 0;
  while (pos < word.size()) {
    const gunichar c = g_utf8_get_char_validated(word.data() + pos, static_cast<gssize>(word.size() - pos));
    // A zero byte is ruled out along with glib's two error values and separates parts like any
    // invalid byte, one byte at a time.
    const bool valid = c != static_cast<gunichar>(-1) && c != static_cast<gunichar>(-2) && c != 0;
    const size_t length = valid ? g_unichar_to_utf8(c, nullptr) : 1;
    const CharacterKind kind = valid ? KindOf(c) : CharacterKind::kSeparator;
    if (kind == CharacterKind::kSeparator) {
      in_part = false;
    } else {
      if (!in_part) parts.push_back({pos, {}, false});
      in_part = true;
      WordPart& part = parts.back();
      // The view is cut afresh from the part's start to the end of this character, so it grows in
      // place. "caf\xe9x" gives "caf" at offset 0 and "x" at offset 4.
      part.text = word.substr(part.offset, pos + length - part.offset);
      part.has_digit = part.has_digit || kind == CharacterKind::kDigit;
    }
    pos += length;
  }
  return parts;
}

std::string_view WithoutOuterApostrophes(std::string_view part) {
  const size_t first = part.find_first_not_of('\'');
  // A part of apostrophes alone has no first letter; returning here keeps npos out of the
  // arithmetic below.
  if (first == std::string_view::npos) return {};
  // For "'hello'" first is 1 and the last other character is at 5, so the length is 5 - 1 + 1 = 5.
  return part.substr(first, part.find_last_not_of('\'') - first + 1);
}

}  // namespace quenvar
