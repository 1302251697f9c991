/*
 * Checks the table form and the prepared form of the edit distance: first on pairs counted by
 * hand, then against literal::OsaDistance on random words, last on words of a million bytes. Both
 * forms return the limit for anything at or above it, so random results are compared with the
 * exact distance cut to that limit. The generators have constant seeds, which lets a failing pair
 * come up again on the next run.
 */
#include "engine/edit_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/testing/literal_ranking.h"

namespace quenvar {
namespace {

TEST(EditDistanceTest, CountsSlips) {
  struct Case {
    const char* a;
    const char* b;
    uint32_t edits;
  };
  for (const Case& c : std::vector<Case>{
           {"", "", 0},
           {"the", "the", 0},
           {"teh", "the", 1},        // one swap of neighbours
           {"Thiss", "this", 1},     // letter case is no edit
           {"thiss", "thesis", 2},
           {"recieve", "receive", 1},
           {"abc", "", 3},
           {"", "abc", 3},
           {"ca", "abc", 3},          // no letter is edited twice: not 2
           {"kitten", "sitting", 3},
           {"don't", "dont", 1},      // every byte counts, not letters alone
       }) {
    // EditDistance puts the longer word first, so both orders of a pair must give the same count.
    EXPECT_EQ(EditDistance(c.a, c.b), c.edits) << c.a << " / " << c.b;
    EXPECT_EQ(EditDistance(c.b, c.a), c.edits) << c.b << " / " << c.a;
  }
}

TEST(EditDistanceTest, AgreesWithTheWholeTableUnderEveryLimit) {
  std::mt19937 random(7);
  // Few letters, so that swaps and repeats are common.
  const std::string letters = "abcAB";
  auto word = [&] {
    std::string text(std::uniform_int_distribution<size_t>(0, 9)(random), ' ');
    for (char& c : text) c = letters[random() % letters.size()];
    return text;
  };
  for (int round = 0; round < 4000; ++round) {
    const std::string a = word();
    const std::string b = word();
    const uint32_t exact = literal::OsaDistance(a, b);
    EXPECT_EQ(EditDistance(a, b), exact) << a << " / " << b;
    EXPECT_EQ(EditDistanceFrom(a).To(b), exact) << a << " / " << b;
    EXPECT_EQ(EditDistanceFrom(b).To(a), exact) << b << " / " << a;
    // Limits run from 0 to 5 while words reach 9 bytes, so many pairs pass the limit: an exact
    // distance of 7 under limit 4 must come back as 4, and under limit 0 every pair gives 0.
    const auto limit = static_cast<uint32_t>(random() % 6);
    EXPECT_EQ(EditDistance(a, b, limit), std::min(exact, limit))
        << a << " / " << b << " limit " << limit;
    EXPECT_EQ(EditDistanceFrom(a).To(b, limit), std::min(exact, limit))
        << a << " / " << b << " limit " << limit;
  }
}

TEST(EditDistanceTest, PreparedWordsOfEveryLengthAgreeWithTheTable) {
  // Across the 64-byte boundary of the prepared form, and with bytes beyond
  // ASCII, which only match themselves.
  std::mt19937 random(11);
  const std::string bytes = "abAB\xe9\xc3'";
  for (int round = 0; round < 400; ++round) {
    std::string a(std::uniform_int_distribution<size_t>(0, 70)(random), ' ');
    for (char& c : a) c = bytes[random() % bytes.size()];
    std::string b = a;
    for (int edit = 0; edit < 4; ++edit) {
      // The swap waits for two bytes, since with one byte size() - 1 would be a modulo by zero.
      // Four rounds leave b four bytes longer than a and at most 12 edits away: two for each swap,
      // one for each insertion.
      if (b.size() > 1) std::swap(b[random() % (b.size() - 1)], b[random() % b.size()]);
      b.insert(b.begin() + static_cast<long>(random() % (b.size() + 1)), bytes[random() % bytes.size()]);
    }
    EXPECT_EQ(EditDistanceFrom(a).To(b), std::min(literal::OsaDistance(a, b), kMostEdits))
        << a.size() << " / " << b.size();
  }
}

TEST(EditDistanceTest, HugeWordsStopAtTheLimitQuickly) {
  const std::string long_word(1'000'000, 'a');
  EXPECT_EQ(EditDistance(long_word, "the"), kMostEdits);
  // Equal lengths pass the early length check, so this fills the band: at most 65 cells in each of
  // a million rows.
  EXPECT_EQ(EditDistance(long_word, long_word), 0U);
  std::string other = long_word;
  other[500'000] = 'b';
  std::swap(other[10], other[11]);  // equal letters: no change
  EXPECT_EQ(EditDistance(long_word, other), 1U);
  EXPECT_EQ(EditDistance(long_word, long_word + "xyz"), 3U);
  EXPECT_EQ(EditDistance("ab", "ba", 500), 1U);  // a limit above the most is the most
  EXPECT_EQ(EditDistanceFrom("the").To(long_word), kMostEdits);
  // A word over 64 bytes has no prepared bits and goes to EditDistance, which returns on the
  // length difference alone; the line above instead walks all million bytes bit by bit and cuts
  // the result at the end.
  EXPECT_EQ(EditDistanceFrom(long_word).To("the"), kMostEdits);
}

}  // namespace
}  // namespace quenvar
