#include "engine/word_breaks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace quenvar {
namespace {

/// `code_point` in UTF-8 (two or three bytes: every break is below U+10000).
std::string Utf8(char32_t code_point) {
  std::string text;
  if (code_point < 0x800) {
    text += static_cast<char>(0xC0 | (code_point >> 6));
  } else {
    text += static_cast<char>(0xE0 | (code_point >> 12));
    text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
  }
  text += static_cast<char>(0x80 | (code_point & 0x3F));
  return text;
}

TEST(WordBreaksTest, EveryListedMarkIsABreakAndItsNeighboursAreNot) {
  for (const CodePointRange& range : TypographicBreaks()) {
    for (char32_t code_point = range.first; code_point <= range.last; ++code_point) {
      const std::string mark = Utf8(code_point);
      EXPECT_EQ(TypographicBreakAt(" " + mark, 1), mark.size()) << std::hex << static_cast<uint32_t>(code_point);
    }
    // Just outside the range: a letter or a mark that is no break.
    for (const char32_t outside : {range.first - 1, range.last + 1}) {
      const bool listed = std::any_of(TypographicBreaks().begin(), TypographicBreaks().end(),
                                      [&](const CodePointRange& r) { return outside >= r.first && outside <= r.last; });
      if (!listed && outside >= 0x80) {
        EXPECT_EQ(TypographicBreakAt(Utf8(outside), 0), 0u) << std::hex << static_cast<uint32_t>(outside);
      }
    }
  }
}

TEST(WordBreaksTest, ReadsOnlyWholeCharacters) {
  const std::string em_dash = "\xE2\x80\x94";
  const struct {
    std::string text;
    size_t at;
    size_t length;
  } cases[] = {
      {"a" + em_dash + "b", 1, 3},
      {"a" + em_dash + "b", 2, 0},           // inside the dash
      {em_dash.substr(0, 2), 0, 0},          // cut short
      {"\xC3\xA9", 0, 0},                    // a letter
      {"\xC2\xA0smple", 0, 2},               // a no-break space
      {"isn\xE2\x80\x99t", 3, 0},            // an apostrophe between letters
      {"\xE2\x80\x99smple\xE2\x80\x99", 0, 3},  // quotation marks
      {"smple\xE2\x80\x99", 5, 3},
      {"x", 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TypographicBreakAt(c.text, c.at), c.length) << c.text << " at " << c.at;
}

}  // namespace
}  // namespace quenvar
