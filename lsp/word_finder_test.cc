#include "lsp/word_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvar::lsp {
namespace {

std::vector<std::string> Words(std::string_view text, size_t min_length = 3) {
  std::vector<std::string> words;
  for (const WordSpan& span : FindWords(text, min_length)) words.emplace_back(text.substr(span.offset, span.length));
  return words;
}

using Strings = std::vector<std::string>;

TEST(WordFinderTest, SplitsIdentifiersTheWayProgrammersWriteThem) {
  const std::pair<std::string, Strings> cases[] = {
      {"camelCaseWord", {"camel", "Case", "Word"}},
      {"PascalCase", {"Pascal", "Case"}},
      {"snake_case_name", {"snake", "case", "name"}},
      {"SCREAMING_CASE", {"SCREAMING", "CASE"}},
      {"HTTPServer", {"HTTP", "Server"}},
      {"parseHTTPRequest2Now", {"parse", "HTTP", "Request", "Now"}},
      {"__init__", {"init"}},
      {"x86_64 utf8", {"utf"}},
      {"teh cat", {"teh", "cat"}},
      {"it's isn't 'quoted'", {"it's", "isn't", "quoted"}},
      {"obj.method(arg)", {"obj", "method", "arg"}},
      {"end.", {"end"}},
      {"and/or", {"and"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Words(text), expected) << text;
}

TEST(WordFinderTest, LeavesOutWhatIsNoWord) {
  const std::pair<std::string, Strings> cases[] = {
      {"see https://exampel.com/pathh?q=wrod now", {"see", "now"}},
      {"www.exampel.org", {}},
      {"mail jon.doee@exampel.com today", {"mail", "today"}},
      {"/usr/lcoal/bin ~/dcuments ./buidl ../srcc", {}},
      {"src/maain.cc and C:\\Progam\\x", {"and"}},
      {"see docs/guidde/intro", {"see"}},
      {"0xDEADBEEF 0b1011 3fa9c0d deadbeef42", {}},
      {"id 123e4567-e89b-12d3-a456-426614174000 here", {"here"}},
      {"na\xC3\xAFve caf\xC3\xA9 ok", {}},
      {"ab be ox", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Words(text), expected) << text;
}

TEST(WordFinderTest, MinimumLengthCounts) {
  EXPECT_EQ(Words("a an the them", 1), (Strings{"a", "an", "the", "them"}));
  EXPECT_EQ(Words("a an the them", 4), (Strings{"them"}));
}

TEST(WordFinderTest, OffsetsPointIntoTheText) {
  const std::string text = "  fooBar(baz)";
  const auto spans = FindWords(text, 3);
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0], (WordSpan{2, 3}));
  EXPECT_EQ(spans[1], (WordSpan{5, 3}));
  EXPECT_EQ(spans[2], (WordSpan{9, 3}));
}

}  // namespace
}  // namespace quenvar::lsp
