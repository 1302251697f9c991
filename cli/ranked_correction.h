// Correcting a line with the first ranked suggestion of each word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quenvar {

class Speller;

/// The most typing slips a ranked correction may lie from the word it
/// replaces: one, and one more for every four letters of the word. Farther
/// than that the word is more likely a name the list lacks than a slip.
uint32_t MostSlipsFor(size_t letters);

/// `line` cut into words as recognition cuts it, each replaced by the entry
/// the exact look-up finds, else by its first ranked suggestion when
/// recognition would accept a candidate (its best score reaches
/// MinimumScore) and that suggestion lies within MostSlipsFor its length,
/// else by itself in capitals; joined with single blanks.
std::string RankedCorrectLine(const Speller& speller, std::string_view line);

}  // namespace quenvar
