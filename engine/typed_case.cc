#include "engine/typed_case.h"

#include <algorithm>

#include "engine/text.h"

namespace quenvar {
namespace {

bool IsLowerCase(char c) { return c >= 'a' && c <= 'z'; }
bool IsAnyLetter(char c) { return IsLetter(static_cast<unsigned char>(UpCase(c))); }

}  // namespace

TypedCase TypedCaseOf(std::string_view typed) {
  const auto first = std::find_if(typed.begin(), typed.end(), IsAnyLetter);
  if (first == typed.end() || IsLowerCase(*first)) return TypedCase::kAsListed;
  const auto letters = std::count_if(typed.begin(), typed.end(), IsAnyLetter);
  const bool any_lower = std::any_of(typed.begin(), typed.end(), IsLowerCase);
  return letters >= 2 && !any_lower ? TypedCase::kAllCapitals : TypedCase::kFirstCapital;
}

std::string InTypedCase(std::string_view entry, TypedCase typed_case) {
  switch (typed_case) {
    case TypedCase::kAsListed:
      return std::string(entry);
    case TypedCase::kAllCapitals:
      return UpperCase(entry);
    case TypedCase::kFirstCapital: {
      std::string text(entry);
      const auto first = std::find_if(text.begin(), text.end(), IsAnyLetter);
      if (first != text.end()) *first = UpCase(*first);
      return text;
    }
  }
  return std::string(entry);
}

std::vector<CasedSuggestion> SuggestionsInTypedCase(std::string_view typed,
                                                    const std::vector<Suggestion>& suggestions) {
  const TypedCase typed_case = TypedCaseOf(typed);
  std::vector<CasedSuggestion> cased;
  for (const Suggestion& suggestion : suggestions) {
    std::string text = InTypedCase(suggestion.text, typed_case);
    const bool seen = std::any_of(cased.begin(), cased.end(),
                                  [&](const CasedSuggestion& c) { return c.text == text; });
    if (!seen) cased.push_back({std::move(text), suggestion});
  }
  return cased;
}

}  // namespace quenvar
