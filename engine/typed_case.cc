/*
 * Reduces the capitalisation of a typed word to one of three cases and rewrites list entries in
 * that case. Both steps walk the text through the Letters passed in, so a character may span
 * several bytes. Raising letters can make different entries equal, which is why the suggestions
 * are merged at the end.
 */
#include "engine/typed_case.h"

#include <algorithm>

namespace quenvar {
namespace {

/// Calls `visit(offset, character)` for each character of `text` in turn
/// until it returns false.
template <class Visit>
void ForEachCharacter(std::string_view text, const Letters& letters, Visit visit) {
  for (size_t at = 0; at < text.size();) {
    const ReadCharacter character = letters.Read(text.substr(at));
    if (!visit(at, character)) return;
    // At least one byte is taken, so a reported length of 0 cannot loop for ever.
    at += std::max<size_t>(character.length, 1);
  }
}

}  // namespace

TypedCase TypedCaseOf(std::string_view typed, const Letters& letters) {
  LetterKind first = LetterKind::kNone;
  size_t count = 0;
  bool all_capitals = true;
  ForEachCharacter(typed, letters, [&](size_t, ReadCharacter character) {
    if (character.kind == LetterKind::kNone) return true;
    if (count++ == 0) first = character.kind;
    all_capitals = all_capitals && character.kind == LetterKind::kCapital;
    return true;
  });
  if (first != LetterKind::kCapital) return TypedCase::kAsListed;
  // A lone capital such as "I" does not show that the word was typed in capitals, so two are
  // needed; "TEh" has a small letter and gives kFirstCapital.
  return count >= 2 && all_capitals ? TypedCase::kAllCapitals : TypedCase::kFirstCapital;
}

std::string InTypedCase(std::string_view entry, TypedCase typed_case, const Letters& letters) {
  switch (typed_case) {
    case TypedCase::kAsListed:
      return std::string(entry);
    case TypedCase::kAllCapitals:
      return letters.Upper(entry);
    case TypedCase::kFirstCapital: {
      std::string text(entry);
      ForEachCharacter(entry, letters, [&](size_t at, ReadCharacter character) {
        if (character.kind == LetterKind::kNone) return true;
        // For "'twas" the apostrophe is passed over and offset 1 splits the entry into "'", the
        // raised "T" and "was". Joining pieces leaves room for a capital of a different byte
        // length.
        text = std::string(entry.substr(0, at)) + letters.Upper(entry.substr(at, character.length)) +
               std::string(entry.substr(at + character.length));
        return false;
      });
      return text;
    }
  }
  return std::string(entry);
}

bool IsTypedCaseOf(std::string_view typed, std::string_view entry, const Letters& letters) {
  return typed == entry || typed == InTypedCase(entry, TypedCase::kFirstCapital, letters) ||
         typed == InTypedCase(entry, TypedCase::kAllCapitals, letters);
}

std::vector<CasedSuggestion> SuggestionsInTypedCase(std::string_view typed,
                                                    const std::vector<Suggestion>& suggestions,
                                                    const Letters& letters) {
  const TypedCase typed_case = TypedCaseOf(typed, letters);
  std::vector<CasedSuggestion> cased;
  for (const Suggestion& suggestion : suggestions) {
    std::string text = InTypedCase(suggestion.text, typed_case, letters);
    // A later entry with the same spelling is dropped whole, so the one kept is the first in the
    // given order.
    const bool seen = std::any_of(cased.begin(), cased.end(),
                                  [&](const CasedSuggestion& c) { return c.text == text; });
    if (!seen) cased.push_back({std::move(text), suggestion});
  }
  return cased;
}

}  // namespace quenvar
