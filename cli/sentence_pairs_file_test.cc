/*
 * Writes small files to a temporary folder and reads them back through ReadSentencePairs, checking
 * which typed forms pair up and which raise CliError.
 */
#include "cli/sentence_pairs_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "testing/temp_dir.h"

namespace quenvar {
namespace {

using Words = std::vector<std::string>;

TEST(SentencePairsFileTest, TypedSentencesAreLinesOrJamSpellsJson) {
  test_support::TempDir folder;
  const std::string right = folder.WriteFile("right.txt", "The cat sat\nA dog ran\nso it is");
  // There are three right sentences, so pairs and unpaired add up to 3 in each case. In the
  // second, the punctuation is cut away and costs no word, but "A" has one word against three. The
  // fourth has blanks before its bracket and a first sentence of two words with no "" for the lost
  // one.
  const struct {
    std::string typed;
    size_t pairs;
    size_t unpaired;
  } cases[] = {
      {"Teh cat sat\nA dg ran\nso it si\n", 3, 0},
      {"Teh cat, sat!\nA\nso it si\n", 2, 1},                               // the second line lost a word
      {"[[\"Teh\", \"cat\", \"sat\"], [\"\", \"dog\", \"ran\"], [\"so\", \"it\", \"si\"]]", 3, 0},
      {"  [[\"Teh\", \"cat\"], [\"A\", \"dog\", \"ran\"], [\"so\", \"it\", \"is\"]]\n", 2, 1},
  };
  for (const auto& c : cases) {
    const SentencePairsRead read = ReadSentencePairs(right, folder.WriteFile("typed", c.typed));
    EXPECT_EQ(read.pairs.size(), c.pairs) << c.typed;
    EXPECT_EQ(read.unpaired, c.unpaired) << c.typed;
    // The third sentence is whole in each case, so back() has a pair to return, and a sentence
    // passed over earlier must not shift it.
    EXPECT_EQ(read.pairs.back().right, (Words{"so", "it", "is"}));
  }
  const SentencePairsRead json = ReadSentencePairs(right, folder.WriteFile("typed", cases[2].typed));
  EXPECT_EQ(json.pairs[1].typed, (Words{"", "dog", "ran"})) << "a lost word stays in its place";
}

TEST(SentencePairsFileTest, FilesThatDoNotPairUpAreErrors) {
  test_support::TempDir folder;
  const std::string right = folder.WriteFile("right.txt", "one\ntwo\n");
  // The first three hold one, three and one sentences against two; the others are a flat list,
  // numbers for words, and JSON that breaks off.
  for (const char* typed : {"one\n", "one\ntwo\nthree\n", "[[\"one\"]]", "[\"one\", \"two\"]", "[[1], [2]]", "[[\"a\""}) {
    EXPECT_THROW((void)ReadSentencePairs(right, folder.WriteFile("typed", typed)), CliError) << typed;
  }
  EXPECT_THROW((void)ReadSentencePairs(right, (folder.path() / "none").string()), CliError);
}

}  // namespace
}  // namespace quenvar
