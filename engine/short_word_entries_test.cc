/*
 * Compares ShortWordEntries::Collect with a plain search over the whole dictionary that uses a
 * separate distance function and none of the letter or length shortcuts. Random words near the
 * limits drive both, so a shortcut that drops a valid entry shows as a difference. A second test
 * covers entries already in the caller's list and words that are too long.
 */
#include "engine/short_word_entries.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/never_suggest.h"
#include "engine/quenvar.h"
#include "engine/testing/literal_ranking.h"
#include "engine/word_frequencies.h"

namespace quenvar {
namespace {

/// Every common entry of up to six letters within two slips, by the table.
std::vector<uint32_t> LiteralCollect(const QuenvarClass& dictionary, const WordFrequencies& frequencies,
                                     const NeverSuggestList& never, const std::string& word) {
  std::vector<uint32_t> found;
  if (word.size() > ShortWordEntries::kShortWord) return found;
  for (uint32_t i = 0; i < dictionary.WordCount(); ++i) {
    const std::string entry(dictionary.Word(i));
    // The bounds repeat Collect's own: frequency 70 and kShortWord + 2 = 6 letters. Changing
    // either there means changing it here too.
    if (frequencies.Of(i) >= 70 && entry.size() <= 6 && !never.Contains(i) &&
        literal::OsaDistance(word, entry) <= 2) {
      found.push_back(i);
    }
  }
  return found;
}

TEST(ShortWordEntriesTest, FindsWhatTheTableFinds) {
  // A fixed seed makes a failure repeatable.
  std::mt19937 random(5);
  const std::string letters = "aeiostnrh";
  std::string list, frequencies_text;
  for (int i = 0; i < 400; ++i) {
    std::string entry;
    // Lengths run from 1 to 7, so some entries fall beyond the six-letter bound; the frequencies
    // of 60 to 79 likewise lie on both sides of 70.
    for (size_t n = 1 + random() % 7; n > 0; --n) entry += letters[random() % letters.size()];
    list += entry + "\n";
    frequencies_text += entry + "\t" + std::to_string(60 + random() % 20) + "\n";
  }
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText(list);
  const WordFrequencies frequencies = WordFrequencies::FromText(dictionary, frequencies_text);
  const NeverSuggestList never = NeverSuggestList::FromText(dictionary, std::string(dictionary.Word(3)) + "\n");
  const ShortWordEntries entries(dictionary, frequencies, never);
  for (int i = 0; i < 300; ++i) {
    std::string word;
    // Five-letter words are included to check that both sides return nothing for them.
    for (size_t n = 1 + random() % 5; n > 0; --n) word += letters[random() % letters.size()];
    // Half the words get a capital first letter, as Collect must not depend on case.
    if (random() % 2) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    std::vector<uint32_t> found;
    entries.Collect(word, found);
    // The vectors are compared in order, which holds because both searches walk the dictionary by
    // rising index.
    EXPECT_EQ(found, LiteralCollect(dictionary, frequencies, never, literal::Capitals(word))) << word;
  }
}

TEST(ShortWordEntriesTest, AddsOnlyWhatIsNotThereYet) {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText("of\nif\noff\nfor\n");
  const WordFrequencies frequencies = WordFrequencies::FromText(dictionary, "of\t120\nif\t100\noff\t90\nfor\t110\n");
  const ShortWordEntries entries(dictionary, frequencies, NeverSuggestList());
  // "for" is one slip from "fo", so Collect would add it a second time if it did not look in the
  // list first.
  std::vector<uint32_t> found = {static_cast<uint32_t>(*dictionary.IndexOf("for"))};
  entries.Collect("fo", found);
  EXPECT_EQ(found.size(), 4u) << "for, then of, if and off";
  found.clear();
  entries.Collect("ofxyz", found);
  EXPECT_TRUE(found.empty()) << "not a short word";
}

}  // namespace
}  // namespace quenvar
