/*
 * Checks the three conversions against tables of exact texts and values. The strict parser comes
 * first, with its limits on both sides and the forms it must refuse. ParseWeight follows with
 * texts that differ mainly in the bytes around the number, and IntToStr closes with zero, both
 * signs and the two ends of the range.
 */
#include "settings/integer_text.h"

#include <gtest/gtest.h>

#include <string>

namespace quenvar {
namespace {

constexpr std::optional<int32_t> kNotInteger = std::nullopt;

// Some refused rows are chosen to look harmless after an overflow: 184467440737095516162 is ten
// times 2^64 plus 2, so unchecked 64-bit arithmetic would return 2.
TEST(IntegerTextTest, AcceptsExactlyTheIntegerTextForms) {
  // Zeros ahead of a value never count, however many; digits past 64 bits
  // must not wrap round to a small value either.
  const std::string zeros(100, '0');
  // The long texts are named variables because the table holds only views, and a view of a
  // temporary string would dangle by the time the loop reads it.
  const std::string hex_after_zeros = "$" + zeros + "2A";
  const std::string decimal_after_zeros = zeros + "42";
  const std::string lowest_after_zeros = "-" + zeros + "2147483648";
  const struct {
    // A view carries its own length, which lets the last row pass three bytes with a NUL in the
    // middle.
    std::string_view text;
    std::optional<int32_t> value;
  } cases[] = {
      {"7", 7},
      {"007", 7},
      {"-7", -7},
      {"+7", 7},
      {"-0", 0},
      {"  42", 42},
      {"$1F", 31},
      {"0x1F", 31},
      {"0X1f", 31},
      {"x1F", 31},
      {"X1f", 31},
      {"$abcdef", 0xABCDEF},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$7FFFFFFF", INT32_MAX},
      {"$000000000001", 1},
      {"$00000000FF", 255},
      {" $1F", 31},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"0000000000002147483647", INT32_MAX},
      {"$100000000", kNotInteger},
      {"$1000000000000002A", kNotInteger},
      {"0x10000000000000000", kNotInteger},
      {"184467440737095516162", kNotInteger},
      {hex_after_zeros, 42},
      {decimal_after_zeros, 42},
      {lowest_after_zeros, INT32_MIN},
      {"2147483648", kNotInteger},
      {"-2147483649", kNotInteger},
      {"99999999999999999999", kNotInteger},
      {"-$1F", kNotInteger},
      {"+$1F", kNotInteger},
      {"-0x1F", kNotInteger},
      {"$1G", kNotInteger},
      {"0x", kNotInteger},
      {"$", kNotInteger},
      {"x", kNotInteger},
      {"0xx1", kNotInteger},
      {"1,000", kNotInteger},
      {"10.0", kNotInteger},
      {"1e3", kNotInteger},
      {"ten", kNotInteger},
      {"-", kNotInteger},
      {"+", kNotInteger},
      {"- 5", kNotInteger},
      {"--5", kNotInteger},
      {"", kNotInteger},
      {"   ", kNotInteger},
      {"42 ", kNotInteger},
      {"\t42", kNotInteger},
      {"4 2", kNotInteger},
      {std::string_view("4\0" "2", 3), kNotInteger},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseIntegerText(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(IntegerTextTest, ParseWeightTrimsControlBytesAndOtherwiseKeepsTheFallback) {
  // No row's text spells -99, so getting it back can only mean that the text was refused.
  constexpr int32_t kFallback = -99;
  const struct {
    std::string_view text;
    int32_t value;
  } cases[] = {
      {"42", 42},
      {"\t42 ", 42},
      {" 42", 42},
      {"\r\n42\x01\x1f", 42},
      {"  -5\t", -5},
      {"+5", 5},
      {"$2A", 42},
      {"0x2A", 42},
      {"0X2a", 42},
      {"x2A", 42},
      {"-2147483648", INT32_MIN},
      {"2147483647", INT32_MAX},
      {"4 2", kFallback},
      {"- 5", kFallback},
      {"-$5", kFallback},
      {"2147483648", kFallback},
      {"5.0", kFallback},
      {"1,000", kFallback},
      {"", kFallback},
      {" \t ", kFallback},
      {"\x7f" "42", kFallback},  // DEL is above 32: not trimmed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseWeight(c.text, kFallback), c.value) << '"' << c.text << '"';
  }
}

TEST(IntegerTextTest, IntToStrIsPlainDecimal) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(31), "31");
  EXPECT_EQ(IntToStr(-7), "-7");
  // The lowest value has no positive counterpart in 32 bits, so a conversion that negated it first
  // would overflow.
  EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
  EXPECT_EQ(IntToStr(INT32_MAX), "2147483647");
}

}  // namespace
}  // namespace quenvar
