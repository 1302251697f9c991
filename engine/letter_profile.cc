/*
 * Counts letters in a single pass; each byte is raised to a capital before the letter test, so
 * both cases share one counter.
 */
#include "engine/letter_profile.h"

#include "engine/text.h"

namespace quenvar {

ApproximizerClass MakeApproximizer(std::string_view text) {
  ApproximizerClass profile;
  for (char c : text) {
    const auto letter = static_cast<unsigned char>(UpCase(c));
    if (!IsLetter(letter)) continue;
    ++profile.LetterCounts[letter - 'A'];
    ++profile.LetterTotal;
  }
  return profile;
}

}  // namespace quenvar
