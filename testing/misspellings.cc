/*
 * Draws entries from a dictionary and damages them by one random edit each. MakeMisspellings and
 * PickEntries seed their own generator and pass it down by reference, so the order of draws
 * decides the words. ReadMisspellingColumn takes its words from a file instead.
 */
#include "testing/misspellings.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "engine/quenvar.h"
#include "engine/text.h"

namespace quenvar::test_support {
namespace {

bool LettersOnly(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return IsLetter(UpCase(c));
  });
}

std::string_view RandomEntry(const QuenvarClass& dictionary, std::mt19937& random) {
  // Draws until an entry fits, so the dictionary must hold at least one of three or more letters
  // for the loop to end.
  for (;;) {
    const std::string_view word = dictionary.Word(random() % dictionary.WordCount());
    if (word.size() >= 3 && LettersOnly(word)) return word;
  }
}

}  // namespace

std::string Misspell(std::string word, std::mt19937& random) {
  if (word.empty()) return word;
  // Place and letter are both drawn whatever the edit. For "cat" with place 1 and letter x, the
  // four cases give "ct", "cxat", "cxt" and "cta".
  const size_t at = random() % word.size();
  const char letter = static_cast<char>('a' + random() % 26);
  switch (random() % 4) {
    case 0: word.erase(at, 1); break;
    case 1: word.insert(at, 1, letter); break;
    case 2: word[at] = letter; break;
    default:
      if (at + 1 < word.size()) std::swap(word[at], word[at + 1]);
      break;
  }
  return word;
}

std::vector<std::string> MakeMisspellings(const QuenvarClass& dictionary,
                                          size_t count, uint32_t seed) {
  std::vector<std::string> words;
  if (dictionary.WordCount() == 0) return words;
  std::mt19937 random(seed);
  while (words.size() < count) {
    std::string word = Misspell(std::string(RandomEntry(dictionary, random)), random);
    // An edit can leave the word unchanged or hit another entry; such a result is dropped and a
    // new entry drawn.
    if (!dictionary.IndexOf(word)) words.push_back(std::move(word));
  }
  return words;
}

std::vector<std::string> PickEntries(const QuenvarClass& dictionary, size_t count,
                                     uint32_t seed) {
  std::vector<std::string> words;
  if (dictionary.WordCount() == 0) return words;
  std::mt19937 random(seed);
  while (words.size() < count) words.emplace_back(RandomEntry(dictionary, random));
  return words;
}

std::vector<std::string> ReadMisspellingColumn(const std::string& path) {
  std::vector<std::string> words;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    // Without a tab, find gives npos and substr keeps the whole line.
    const std::string misspelling = line.substr(0, line.find('\t'));
    if (!misspelling.empty()) words.push_back(misspelling);
  }
  return words;
}

}  // namespace quenvar::test_support
