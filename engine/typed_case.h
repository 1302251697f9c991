// Suggestions written the way the user wrote the word they replace: the one
// rule of letter case that every front end follows, over the reading of
// letters each passes in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/letters.h"
#include "engine/quenvar.h"

namespace quenvar {

/// How a typed word is capitalised, as far as a suggestion follows it.
enum class TypedCase {
  kAsListed,      ///< its first letter small ("teh", "tHe"), or no letter: the list's spelling
  kFirstCapital,  ///< "Teh", "I", "'Twas": the first letter raised
  kAllCapitals,   ///< "TEH": two letters or more, every one a capital
};

/// How `typed` is capitalised: only its letters count, apostrophes, digits
/// and marks before or between them do not.
TypedCase TypedCaseOf(std::string_view typed, const Letters& letters = AsciiLetters());

/// `entry` as the list spells it, with its first letter or all its letters
/// raised to capitals as `typed_case` asks. Letters the list writes in
/// capitals (a name, an acronym) are never lowered.
std::string InTypedCase(std::string_view entry, TypedCase typed_case, const Letters& letters = AsciiLetters());

/// True when `typed` is `entry` in one of the typed cases: as listed, with
/// its first letter raised, or in capitals ("Paris", "PARIS", not "paris").
bool IsTypedCaseOf(std::string_view typed, std::string_view entry, const Letters& letters = AsciiLetters());

/// A suggestion spelled for the word it replaces.
struct CasedSuggestion {
  std::string text;  ///< the entry in the typed word's case
  Suggestion entry;  ///< the entry as listed, with its place and score
};

/// Each of `suggestions` in the case of `typed`, in order, each spelling
/// once: "straße" and "strasse" both become "STRASSE" for "STRASE" where
/// the reading raises ß to SS.
std::vector<CasedSuggestion> SuggestionsInTypedCase(std::string_view typed,
                                                    const std::vector<Suggestion>& suggestions,
                                                    const Letters& letters = AsciiLetters());

}  // namespace quenvar
