#include "enchant/word_parts.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/word_breaks.h"

namespace quenvar {
namespace {

std::vector<std::string> Texts(std::string_view word) {
  std::vector<std::string> texts;
  for (const WordPart& part : CutIntoParts(word)) {
    EXPECT_EQ(word.substr(part.offset, part.text.size()), part.text);
    texts.emplace_back(std::string(part.text) + (part.has_digit ? "#" : ""));
  }
  return texts;
}

TEST(WordPartsTest, PartsAreLettersDigitsAndApostrophesBetweenEverythingElse) {
  const struct {
    const char* word;
    std::vector<std::string> parts;  // "#" marks a part with a digit
  } cases[] = {
      {"hello", {"hello"}},
      {"well-known", {"well", "known"}},
      {"--a--b--", {"a", "b"}},
      {"don't", {"don't"}},
      {"a1b2c3", {"a1b2c3#"}},
      {"caf\xc3\xa9", {"caf\xc3\xa9"}},
      {"cafe\xcc\x81", {"cafe\xcc\x81"}},  // a combining accent belongs to its letter
      {"\xe6\x97\xa5\xe6\x9c\xac", {"\xe6\x97\xa5\xe6\x9c\xac"}},
      {"caf\xe9x", {"caf", "x"}},         // a byte that is no UTF-8 separates
      {"a\xe2\x80\x94" "b", {"a", "b"}},  // an em dash
      {"", {}},
      {"-", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Texts(c.word), c.parts) << c.word;
  EXPECT_EQ(Texts(std::string("a\0b", 3)), (std::vector<std::string>{"a", "b"}));
}

TEST(WordPartsTest, EveryTypographicBreakOfTheServerSeparatesPartsHereToo) {
  // The language server ends words at these marks by its own table; the
  // provider reads Unicode's classes. The two must agree.
  for (const CodePointRange& range : TypographicBreaks()) {
    for (char32_t code_point = range.first; code_point <= range.last; ++code_point) {
      char mark[8] = {};
      g_unichar_to_utf8(static_cast<gunichar>(code_point), mark);
      EXPECT_EQ(Texts(std::string("smple") + mark + "wrd"), (std::vector<std::string>{"smple", "wrd"}))
          << std::hex << static_cast<uint32_t>(code_point);
    }
  }
}

TEST(WordPartsTest, OuterApostrophesAreQuotationMarks) {
  EXPECT_EQ(WithoutOuterApostrophes("'hello'"), "hello");
  EXPECT_EQ(WithoutOuterApostrophes("don't"), "don't");
  EXPECT_EQ(WithoutOuterApostrophes("''"), "");
}

}  // namespace
}  // namespace quenvar
