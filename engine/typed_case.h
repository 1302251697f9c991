// Suggestions written the way the user wrote the word they replace.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/quenvar.h"

namespace quenvar {

/// How a typed word is capitalised, as far as a suggestion follows it.
enum class TypedCase {
  kAsListed,      ///< lower case or mixed ("teh", "tHe"): the list's spelling
  kFirstCapital,  ///< "Teh", "I": the first letter in capitals
  kAllCapitals,   ///< "TEH": two letters or more, none in lower case
};

/// How `typed` is capitalised; only the letters A to Z and a to z count.
TypedCase TypedCaseOf(std::string_view typed);

/// `entry` as the list spells it, with its first letter or all its letters
/// raised to capitals as `typed_case` asks. Letters the list writes in
/// capitals (a name, an acronym) are never lowered.
std::string InTypedCase(std::string_view entry, TypedCase typed_case);

/// A suggestion spelled for the word it replaces.
struct CasedSuggestion {
  std::string text;  ///< the entry in the typed word's case
  Suggestion entry;  ///< the entry as listed, with its place and score
};

/// Each of `suggestions` in the case of `typed`, in order, each spelling
/// once: "Polish" and "polish" both become "POLISH" for "POLSH".
std::vector<CasedSuggestion> SuggestionsInTypedCase(std::string_view typed,
                                                    const std::vector<Suggestion>& suggestions);

}  // namespace quenvar
