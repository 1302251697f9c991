#include "enchant/unicode_letters.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace quenvar {
namespace {

constexpr std::string_view kRightSingleQuote = "\xe2\x80\x99";  // U+2019
constexpr std::string_view kModifierApostrophe = "\xca\xbc";    // U+02BC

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

/// A glib string turned into a std::string and freed.
std::string Taken(gchar* text) {
  std::unique_ptr<gchar, decltype(&g_free)> owned(text, g_free);
  return text == nullptr ? std::string() : std::string(text);
}

bool IsUtf8(std::string_view word) {
  return g_utf8_validate(word.data(), static_cast<gssize>(word.size()), nullptr);
}

/// Applies a glib case mapping to valid UTF-8 only: other bytes stay.
template <class Mapping>
std::string Mapped(std::string_view word, Mapping mapping) {
  if (word.empty() || !IsUtf8(word)) return std::string(word);
  return Taken(mapping(word.data(), static_cast<gssize>(word.size())));
}

/// The number of letters in `word`, and how many of them are capitals.
struct LetterCount {
  size_t letters = 0;
  size_t capitals = 0;
};

LetterCount CountLetters(std::string_view word) {
  LetterCount count;
  for (const char* p = word.data(); p < word.data() + word.size(); p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (!g_unichar_isalpha(c)) continue;
    ++count.letters;
    if (g_unichar_isupper(c) || g_unichar_istitle(c)) ++count.capitals;
  }
  return count;
}

bool StartsWithCapital(std::string_view word) {
  return !word.empty() && (g_unichar_isupper(g_utf8_get_char(word.data())) ||
                           g_unichar_istitle(g_utf8_get_char(word.data())));
}

}  // namespace

std::string_view TypedApostrophe(std::string_view word) {
  const size_t plain = word.find(kPlainApostrophe);
  const size_t quote = word.find(kRightSingleQuote);
  const size_t modifier = word.find(kModifierApostrophe);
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

std::string Upper(std::string_view word) { return Mapped(word, g_utf8_strup); }

std::string Lower(std::string_view word) { return Mapped(word, g_utf8_strdown); }

std::string Capitalized(std::string_view word) {
  if (word.empty() || !IsUtf8(word)) return std::string(word);
  const size_t first = static_cast<size_t>(g_utf8_next_char(word.data()) - word.data());
  return Upper(word.substr(0, first)) + std::string(word.substr(first));
}

bool IsCaseOf(std::string_view typed, std::string_view listed) {
  return typed == listed || typed == Capitalized(listed) || typed == Upper(listed);
}

std::string FollowTypedCase(std::string_view typed, std::string_view suggestion) {
  if (!IsUtf8(typed) || !IsUtf8(suggestion)) return std::string(suggestion);
  const LetterCount count = CountLetters(typed);
  if (count.letters >= 2 && count.capitals == count.letters) return Upper(suggestion);
  if (StartsWithCapital(typed)) return Capitalized(suggestion);
  return std::string(suggestion);
}

std::string WithoutAccents(std::string_view word) {
  if (!IsUtf8(word) || !HasNonAscii(word)) return std::string(word);
  const std::string decomposed =
      Taken(g_utf8_normalize(word.data(), static_cast<gssize>(word.size()), G_NORMALIZE_NFD));
  std::string bare;
  for (const char* p = decomposed.c_str(); *p != '\0'; p = g_utf8_next_char(p)) {
    if (!g_unichar_ismark(g_utf8_get_char(p))) bare.append(p, g_utf8_next_char(p) - p);
  }
  return bare;
}

std::string FoldedKey(std::string_view word) {
  // Capitals first: every form IsCaseOf takes has the same capitals ("ß"
  // and "SS" alike), where small letters would not.
  return WithoutAccents(Upper(word));
}

bool HasNonAscii(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace quenvar
