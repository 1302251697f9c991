/*
 * Pins the exact numbers word scoring yields, down to how its sums wrap. LengthRatio and
 * PreparedWord::From are checked directly; the other tests go through Score, which prepares the
 * word, builds the candidate's approximizer and returns the terms of ScoreCandidate apart. Weights
 * are chosen per test so that a wrong sign, count or term shows up in the number.
 */
#include "engine/score.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace quenvar {
namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

struct RatioCase {
  int32_t a;
  int32_t b;
  int32_t ratio;
};

TEST(LengthRatioTest, ShorterOverLongerInWholePercent) {
  // The smaller value times 100 is divided by the larger, whichever comes first: 2 and 3 give 200
  // / 3 = 66. Negative values follow the same rule, so -1 and -3 give -300 / -1 = 300.
  const RatioCase cases[] = {
      {4, 5, 80}, {5, 4, 80}, {2, 3, 66}, {3, 2, 66}, {7, 7, 100},
      {0, 5, 0},  {5, 0, 0},  {0, 0, 0},  {1, 3, 33}, {255, 254, 99},
      // Truncation is toward zero, not down.
      {-2, 3, -66}, {3, -2, -66}, {-1, -3, 300},
  };
  for (const RatioCase& c : cases) {
    EXPECT_EQ(LengthRatio(c.a, c.b), c.ratio) << c.a << ", " << c.b;
  }
}

TEST(LengthRatioTest, ExtremeValuesWrapLike32BitArithmetic) {
  // The last row sits just below the wrap: 21474836 * 100 = 2147483600 still fits under kMax, so
  // it gives a plain 99. A larger value of zero yields 0 instead of a division.
  const RatioCase cases[] = {
      {kMax, kMax, 0},    // kMax * 100 wraps to -100
      {kMin, kMin, 0},    // kMin * 100 wraps to 0
      {kMin, 0, 0},       // zero divisor
      {kMin, -1, 0},
      {-1, -1, 100},
      {1, kMax, 0},
      {kMax, 1, 0},
      {-536870912, -1, kMin},  // -2^29 * 100 wraps to kMin, and kMin / -1 to kMin
      {-1, -536870912, kMin},
      {21474836, 21474837, 99},
  };
  for (const RatioCase& c : cases) {
    EXPECT_EQ(LengthRatio(c.a, c.b), c.ratio) << c.a << ", " << c.b;
  }
}

TEST(PreparedWordTest, UpperCasesAndTrimsOnlyBlanksAndControls) {
  EXPECT_EQ(PreparedWord::From(" \thelo\r\n\x01").text, "HELO");
  EXPECT_EQ(PreparedWord::From("\xe9t\xe9").text, "\xe9T\xe9");
  // The literal is split because \x7fa would be read as one longer hex escape. Neither 0x7F nor
  // 0xA0 is trimmed.
  EXPECT_EQ(PreparedWord::From("\x7f" "a\xa0").text, "\x7f" "A\xa0");
  EXPECT_EQ(PreparedWord::From(" \t ").text, "");
  EXPECT_EQ(PreparedWord::From(" helo ").profile.LetterTotal, 4);
}

ScoreTerms Score(const char* word, const char* candidate, const WeightSet& weights) {
  // Approximizer and candidate must come from the same text, so both are taken from one argument
  // here.
  return ScoreCandidate(PreparedWord::From(word), candidate, MakeApproximizer(candidate), weights);
}

TEST(ScoreTest, EachTermFollowsItsWeightsSign) {
  // A met condition adds its weight and a failed one subtracts it, so a failed last letter at -13
  // comes out as 13. Clamping or taking absolute values would break these sums.
  WeightSet negative;
  negative.RightFirstLet = -3;
  negative.NotRightFirstLet = -7;
  negative.RightLastLet = -11;
  negative.NotRightLastLet = -13;
  negative.RightLength = -10;
  negative.RightLetter = -2;
  negative.WrongLetter = -100;
  negative.NotRightLetter = -1;
  negative.RightLetPos = -4;

  // HELLO against HELO: both letter lists, length 5 vs 4, L 2 vs 1.
  const ScoreTerms hello = Score("HELO", "HELLO", negative);
  EXPECT_EQ(hello.first_letter, -3);
  EXPECT_EQ(hello.last_letter, -11);
  EXPECT_EQ(hello.length, 10);
  EXPECT_EQ(hello.letters, 4 * -2 + 1);
  EXPECT_EQ(hello.positions, 3 * -4);

  // help against HELO: last letter fails, equal length, a P the word lacks.
  const ScoreTerms help = Score("HELO", "help", negative);
  EXPECT_EQ(help.first_letter, -3);
  EXPECT_EQ(help.last_letter, 13);
  EXPECT_EQ(help.length, -10);
  EXPECT_EQ(help.letters, 3 * -2 + 100);
  EXPECT_EQ(help.positions, 3 * -4);

  // L and O are shared, while W, R and D are absent from the word and count as wrong. H and E,
  // which the candidate lacks, cost nothing, and no letter stands in its place.
  const ScoreTerms world = Score("HELO", "WORLD", negative);
  EXPECT_EQ(world.first_letter, 7);
  EXPECT_EQ(world.Total(), 7 + 13 + 10 + (2 * -2 + 100 * 3) + 0);
}

TEST(ScoreTest, LetterCountsEarnTheSmallerAndPayTheDifference) {
  WeightSet weights;
  weights.RightLetter = 100;
  weights.NotRightLetter = 10;
  weights.WrongLetter = 1000;
  // A: 3 vs 1, B: 1 vs 3, C: word only, D: candidate only (twice).
  EXPECT_EQ(Score("AAABC", "ABBBDD", weights).letters, 100 - 20 + 100 - 20 + 0 - 2000);
}

TEST(ScoreTest, PositionsRunOverTheWordAndIgnoreCaseOfTheCandidate) {
  WeightSet weights;
  weights.RightLetPos = 1;
  EXPECT_EQ(Score("HELO", "hello", weights).positions, 3);
  EXPECT_EQ(Score("HELLO", "HEL", weights).positions, 3);
  EXPECT_EQ(Score("HE", "HELLO", weights).positions, 2);
  // The apostrophe moves L and O one place on, so just H and E still match.
  EXPECT_EQ(Score("HELO", "HE'LO", weights).positions, 2);
  // Bytes other than letters match themselves, but \xe9 is not \xc9.
  EXPECT_EQ(Score("A'B", "a'b", weights).positions, 3);
  EXPECT_EQ(Score("A\xe9" "B", "a\xc9" "b", weights).positions, 2);
}

TEST(ScoreTest, WordWithoutLetterAtAnEndFailsThatMembership) {
  // The default weights for both ends are 25 either way, so the sign alone tells whether the end
  // letter was found.
  const ScoreTerms twas = Score("'twas", "Twas", WeightSet{});
  EXPECT_EQ(twas.first_letter, -25);
  EXPECT_EQ(twas.last_letter, 25);
  const ScoreTerms ab1 = Score("ab1", "ab1", WeightSet{});
  EXPECT_EQ(ab1.first_letter, 25);
  EXPECT_EQ(ab1.last_letter, -25);
}

TEST(ScoreTest, SumsWrapAround) {
  WeightSet weights;
  weights.RightFirstLet = kMax;
  weights.RightLastLet = kMax;
  weights.RightLength = 0;
  weights.RightLetter = 0;
  weights.RightLetPos = kMax;
  // Modulo 2^32, 3 * kMax is 2^31 - 3, which is kMax - 2. The total adds the first and last letter
  // terms, making five times kMax.
  const ScoreTerms terms = Score("HELO", "HELLO", weights);
  EXPECT_EQ(terms.positions, kMax - 2);  // 3 * kMax wraps
  EXPECT_EQ(terms.letters, -5);          // NotRightLetter for the second L
  EXPECT_EQ(terms.Total(), kMax - 9);    // 5 * kMax - 5 wraps

  weights.NotRightFirstLet = kMin;
  EXPECT_EQ(Score("HELO", "WORLD", weights).first_letter, kMin);  // -kMin wraps
}

}  // namespace
}  // namespace quenvar
