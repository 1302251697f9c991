#include "engine/slip_of_common_word.h"

#include <gtest/gtest.h>

#include "engine/never_suggest.h"
#include "engine/word_frequencies.h"

namespace quenvar {
namespace {

TEST(SlipOfCommonWordTest, OneEditFromACommonWordIsASlip) {
  QuenvarClass dictionary;
  dictionary.LoadWordsFromText("receive\nreceiver\nhost\nport\nhotspot\nparse\nparsec\nrarely\nflags\n");
  const WordFrequencies frequencies = WordFrequencies::FromText(
      dictionary,
      "receive\t60\nreceiver\t41\nhost\t58\nport\t57\nhotspot\t30\nparse\t17\nparsec\t12\nrarely\t40\nflags\t45\n");
  const NeverSuggestList never;
  const SuggestionRanker ranker(dictionary, frequencies, never);
  const std::pair<const char*, bool> cases[] = {
      {"recieve", true},    // a swap
      {"Receivr", true},    // a letter left out
      {"RECEIVR", false},   // in capitals: a macro's or an acronym's coined name
      {"rarelly", true},    // a letter doubled, the bound of "common" exactly
      {"hostport", false},  // a coined word: no entry one edit away
      {"parsse", false},    // one edit from a word too rare to count
      {"recive", true},
      {"recievve", false},  // two slips: no longer close
      {"cflags", false},    // a letter before a word coins a new one
      {"hots", false},      // too short: abbreviations are one edit from many words
  };
  for (const auto& [word, slip] : cases) {
    EXPECT_EQ(IsSlipOfCommonWord(ranker, word, WeightSet{}, RankingWeights{}), slip) << word;
  }
}

}  // namespace
}  // namespace quenvar
