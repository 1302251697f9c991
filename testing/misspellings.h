// Reproducible misspelled words for testing, measuring and evaluating
// recognition.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace quenvar {
class QuenvarClass;
}  // namespace quenvar

namespace quenvar::test_support {

/// `word` one edit away, at a random place: a letter dropped, added or
/// changed, or two neighbours swapped (none when the last letter is drawn).
std::string Misspell(std::string word, std::mt19937& random);

/// `count` misspellings of random entries of `dictionary` made of letters
/// alone: one Misspell each, none of them an entry itself. The same seed
/// gives the same words.
std::vector<std::string> MakeMisspellings(const QuenvarClass& dictionary, size_t count,
                                          uint32_t seed);

/// `count` random entries of `dictionary` made of letters alone.
std::vector<std::string> PickEntries(const QuenvarClass& dictionary, size_t count,
                                     uint32_t seed);

/// The first column of a tab-separated file of misspelling/correction pairs.
std::vector<std::string> ReadMisspellingColumn(const std::string& path);

}  // namespace quenvar::test_support
