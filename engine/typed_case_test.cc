/*
 * Checks the case rule with the default ASCII reading, first against tables of rows, then with
 * accented UTF-8 words and with lists whose spellings collide.
 */
#include "engine/typed_case.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/typed_case_table.h"

namespace quenvar {
namespace {

TEST(TypedCaseTest, FollowsTheTypedWord) {
  for (const auto& row : test_support::kTypedCaseRows) {
    EXPECT_EQ(InTypedCase(row.entry, TypedCaseOf(row.typed)), row.shown) << row.typed << " -> " << row.entry;
  }
  // The engine's reading raises A to Z alone; a letter beyond them stays
  // as it is, and is still the first letter.
  EXPECT_EQ(InTypedCase("caf\xc3\xa9", TypedCaseOf("Cafe")), "Caf\xc3\xa9");
  EXPECT_EQ(InTypedCase("caf\xc3\xa9", TypedCaseOf("CAFE")), "CAF\xc3\xa9");
  // The accented first letter is found but has no capital in this reading, and the walk stops
  // there, so the c after it is not raised in its place.
  EXPECT_EQ(InTypedCase("\xc3\xa9" "clair", TypedCaseOf("Eclair")), "\xc3\xa9" "clair");
  EXPECT_EQ(InTypedCase("\xc3\x85ngstr\xc3\xb6m", TypedCaseOf("Angstrom")), "\xc3\x85ngstr\xc3\xb6m");
  EXPECT_EQ(TypedCaseOf("\xc3\x89" "CLAIR"), TypedCase::kAsListed) << "a letter it cannot read as a capital";
}

TEST(TypedCaseTest, AWordIsRightAsListedWithItsFirstLetterRaisedOrInCapitals) {
  for (const auto& row : test_support::kCaseFormRows) {
    EXPECT_EQ(IsTypedCaseOf(row.typed, row.entry), row.right) << row.typed << " of " << row.entry;
  }
}

/// The spellings SuggestionsInTypedCase gives for `entries` (scored 10, 9, ...).
std::vector<std::string> Cased(std::string_view typed, const std::vector<std::string_view>& entries) {
  std::vector<Suggestion> suggestions;
  for (std::string_view entry : entries) {
    // The index equals the position in entries, which the check on cased.entry.index below relies
    // on.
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
  // "polish" and "Polish" both become "POLISH"; the second is dropped and "posh" behind it keeps
  // its turn.
  EXPECT_EQ(Cased("POLSH", {"polish", "Polish", "posh"}),
            (std::vector<std::string>{"POLISH", "POSH"}));
  EXPECT_EQ(Cased("Polsh", {"polish", "Polish"}), (std::vector<std::string>{"Polish"}));
  // Nothing is raised for a word typed in small letters, so the two spellings stay distinct.
  EXPECT_EQ(Cased("polsh", {"polish", "Polish"}), (std::vector<std::string>{"polish", "Polish"}));
}

}  // namespace
}  // namespace quenvar
