#include "engine/typed_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvar {
namespace {

TEST(TypedCaseTest, FollowsTheTypedWord) {
  struct Case {
    const char* typed;
    const char* entry;
    const char* suggestion;
  };
  for (const Case& c : std::vector<Case>{
           {"teh", "the", "the"},
           {"Teh", "the", "The"},
           {"TEH", "the", "THE"},
           {"tHe", "the", "the"},          // mixed case is no pattern to follow
           {"TEh", "the", "The"},          // a lower-case letter: not all capitals
           {"i", "I", "I"},                // the list's capitals stay
           {"I", "it", "It"},              // one capital letter is a first capital
           {"pari", "Paris", "Paris"},
           {"PARI", "Paris", "PARIS"},
           {"nasa", "NASA", "NASA"},
           {"Dont", "don't", "Don't"},
           {"DONT", "don't", "DON'T"},
           {"'Twas", "'twas", "'Twas"},    // the first letter, not the first byte
           {"Cafe", "café", "Café"},       // bytes beyond A to Z are left as they are
           {"1984", "the", "the"},         // no letter typed: the list's spelling
       }) {
    EXPECT_EQ(InTypedCase(c.entry, TypedCaseOf(c.typed)), c.suggestion)
        << c.typed << " -> " << c.entry;
  }
}

/// The spellings SuggestionsInTypedCase gives for `entries` (scored 10, 9, ...).
std::vector<std::string> Cased(std::string_view typed, const std::vector<std::string_view>& entries) {
  std::vector<Suggestion> suggestions;
  for (std::string_view entry : entries) {
    suggestions.push_back({static_cast<uint32_t>(suggestions.size()), entry,
                           10 - static_cast<int32_t>(suggestions.size())});
  }
  std::vector<std::string> texts;
  for (const CasedSuggestion& cased : SuggestionsInTypedCase(typed, suggestions)) {
    EXPECT_EQ(cased.entry.text, entries[cased.entry.index]);  // each keeps its own entry
    texts.push_back(cased.text);
  }
  return texts;
}

TEST(TypedCaseTest, SpellingsThatBecomeEqualAppearOnce) {
  EXPECT_EQ(Cased("POLSH", {"polish", "Polish", "posh"}),
            (std::vector<std::string>{"POLISH", "POSH"}));
  EXPECT_EQ(Cased("Polsh", {"polish", "Polish"}), (std::vector<std::string>{"Polish"}));
  EXPECT_EQ(Cased("polsh", {"polish", "Polish"}), (std::vector<std::string>{"polish", "Polish"}));
}

}  // namespace
}  // namespace quenvar
