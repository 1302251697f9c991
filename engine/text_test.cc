/*
 * Pins down the byte-level rules by example: the order of CompareText and its agreement with
 * SameText, the reach of upper-casing, and what trimming leaves alone.
 */
#include "engine/text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace quenvar {
namespace {

using namespace std::string_view_literals;

struct CompareCase {
  std::string_view a;
  std::string_view b;
  int sign;
};

// CompareText promises only a sign, so results are reduced to -1, 0 or 1 before they are compared.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST(TextTest, CompareTextIgnoresCaseAndPutsPrefixesFirst) {
  const CompareCase cases[] = {
      {"apple", "APPLE", 0}, {"", "", 0},      {"a", "b", -1},
      {"B", "a", 1},         {"ab", "abc", -1}, {"", "a", -1},
      {"HELP", "hello", 1},  {"a"sv, "a\0"sv, -1},
      // After upper-casing, '[' and '`' sort after every letter, '@' before.
      {"z", "[", -1},        {"[", "a", 1},     {"`", "A", 1},
      {"@", "a", -1},        {"{", "Z", 1},
      // Bytes compare unsigned: above 127 after every letter.
      {"\x80", "z", 1},      {"\xff", "\x80", 1}, {"\xe9", "\xc9", 1},
  };
  for (const CompareCase& c : cases) {
    EXPECT_EQ(Sign(CompareText(c.a, c.b)), c.sign) << c.a << " vs " << c.b;
    // Swapping the arguments must flip the sign, or the order would be unfit for sorting.
    EXPECT_EQ(Sign(CompareText(c.b, c.a)), -c.sign) << c.b << " vs " << c.a;
    EXPECT_EQ(SameText(c.a, c.b), c.sign == 0) << c.a << " vs " << c.b;
  }
}

TEST(TextTest, UpperCaseMapsOnlyAToZ) {
  EXPECT_EQ(UpperCase("az AZ `{@[ \xe9\xff"), "AZ AZ `{@[ \xe9\xff");
}

TEST(TextTest, TrimRemovesBytesUpTo32Only) {
  // The sv suffix keeps the leading zero byte, at which a plain literal would end as an empty
  // text.
  EXPECT_EQ(Trim("\0\x01 a b\x20\t\r\n"sv), "a b");
  EXPECT_EQ(Trim("\x7f a \x7f"), "\x7f a \x7f");
  EXPECT_EQ(Trim("\xa0x\xff"), "\xa0x\xff");
  EXPECT_EQ(Trim(" \t "), "");
}

}  // namespace
}  // namespace quenvar
