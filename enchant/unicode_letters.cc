/*
 * Wraps glib's UTF-8 functions as plain string functions and as the Letters object the engine
 * reads words through. The Unicode class holds no state and hands its case work to the free
 * functions below, so both ways give the same result. Text is validated before glib maps or
 * decomposes it, and invalid text comes back unchanged.
 */
#include "enchant/unicode_letters.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace quenvar {
namespace {

/// A glib string turned into a std::string and freed.
std::string Taken(gchar* text) {
  // Frees glib's buffer on return, after the copy is made, and also if making the copy throws.
  std::unique_ptr<gchar, decltype(&g_free)> owned(text, g_free);
  return text == nullptr ? std::string() : std::string(text);
}

bool IsUtf8(std::string_view word) {
  // With a length given, glib also rejects a zero byte inside the word, so such a word is left
  // unchanged by the mappings.
  return g_utf8_validate(word.data(), static_cast<gssize>(word.size()), nullptr);
}

/// Applies a glib case mapping to valid UTF-8 only: other bytes stay.
template <class Mapping>
std::string Mapped(std::string_view word, Mapping mapping) {
  // An empty view may hold a null pointer, which glib's mappings do not accept.
  if (word.empty() || !IsUtf8(word)) return std::string(word);
  return Taken(mapping(word.data(), static_cast<gssize>(word.size())));
}

class Unicode final : public Letters {
 public:
  ReadCharacter Read(std::string_view text) const override {
    const gunichar c = g_utf8_get_char_validated(text.data(), static_cast<gssize>(text.size()));
    // glib returns -1 for an invalid sequence and -2 for an unfinished one. Stepping a single byte
    // lets the reader find the next good character.
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) return {LetterKind::kNone, 1};
    const size_t length = static_cast<size_t>(g_unichar_to_utf8(c, nullptr));
    if (!g_unichar_isalpha(c)) return {LetterKind::kNone, length};
    // Title-case letters such as "ǅ" are not upper case to glib, hence the second test. Letters
    // without case, such as "日", come out as kSmall.
    const bool capital = g_unichar_isupper(c) || g_unichar_istitle(c);
    return {capital ? LetterKind::kCapital : LetterKind::kSmall, length};
  }
  // The qualifier is needed: a plain Upper would find this member and call itself without end.
  std::string Upper(std::string_view text) const override { return quenvar::Upper(text); }
  std::string Fold(std::string_view text) const override { return FoldedKey(text); }
  bool KnowsBeyondAscii() const override { return true; }
};

}  // namespace

const Letters& UnicodeLetters() {
  static const Unicode letters;
  return letters;
}

std::string Upper(std::string_view word) { return Mapped(word, g_utf8_strup); }

std::string Lower(std::string_view word) { return Mapped(word, g_utf8_strdown); }

std::string WithoutAccents(std::string_view word) {
  if (!IsUtf8(word) || !HasNonAscii(word)) return std::string(word);
  // NFD splits "é" into "e" and a combining accent, so dropping the marks below leaves "e". The
  // loop can stop at a zero byte because IsUtf8 has ruled out one inside the word.
  const std::string decomposed =
      Taken(g_utf8_normalize(word.data(), static_cast<gssize>(word.size()), G_NORMALIZE_NFD));
  std::string bare;
  for (const char* p = decomposed.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
    if (!g_unichar_ismark(g_utf8_get_char(p))) bare.append(p, g_utf8_next_char(p) - p);
  }
  return bare;
}

std::string FoldedKey(std::string_view word) {
  // Capitals first: every typed case of a word has the same capitals ("ß"
  // and "SS" alike), where small letters would not.
  return WithoutAccents(Upper(word));
}

bool HasNonAscii(std::string_view word) {
  // Where char is signed, a byte such as 0xC3 is negative and would compare as below 0x80 without
  // the cast.
  return std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace quenvar
