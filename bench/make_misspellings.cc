// Prints reproducible misspellings of the shipped word list, one per line,
// for timing whole programs on the same input.
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/file_bytes.h"
#include "engine/quenvar.h"
#include "testing/misspellings.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_misspellings WORD_FILE COUNT [SEED]\n";
    return 2;
  }
  quenvar::QuenvarClass dictionary;
  try {
    dictionary.LoadWords(argv[1]);
  } catch (const quenvar::FileOpenError& error) {
    std::cerr << "make_misspellings: " << error.what() << '\n';
    return 1;
  }
  const size_t count = std::strtoul(argv[2], nullptr, 10);
  const uint32_t seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1;
  for (const std::string& word : quenvar::test_support::MakeMisspellings(dictionary, count, seed)) {
    std::cout << word << '\n';
  }
}
