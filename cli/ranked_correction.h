// Correcting a line with the first ranked suggestion of each word.
#pragma once

#include <string>
#include <string_view>

namespace quenvar {

class Speller;

/// `line` cut into words as recognition cuts it, each replaced by the entry
/// the exact look-up finds, else by its first ranked suggestion when
/// recognition would accept a candidate (its best score reaches
/// MinimumScore) and that suggestion lies within MostSlipsFor its length,
/// the entry in the case the word was typed (InTypedCase); else by itself
/// in capitals; joined with single blanks.
std::string RankedCorrectLine(const Speller& speller, std::string_view line);

}  // namespace quenvar
