// Reproducible misspelled words for measuring and evaluating recognition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quenvar {

class QuenvarClass;

/// `count` misspellings of random entries of `dictionary` made of letters
/// alone: one deletion, insertion, substitution or transposition each, none
/// of them an entry itself. The same seed gives the same words.
std::vector<std::string> MakeMisspellings(const QuenvarClass& dictionary,
                                          size_t count, uint32_t seed);

/// `count` random entries of `dictionary` made of letters alone.
std::vector<std::string> PickEntries(const QuenvarClass& dictionary,
                                     size_t count, uint32_t seed);

/// The first column of a tab-separated file of misspelling/correction pairs.
std::vector<std::string> ReadMisspellingColumn(const std::string& path);

}  // namespace quenvar
