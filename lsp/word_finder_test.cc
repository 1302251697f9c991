#include "lsp/word_finder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvar::lsp {
namespace {

std::vector<std::string> Words(std::string_view text, const WordRules& rules) {
  std::vector<std::string> words;
  for (const WordSpan& span : FindWords(text, rules)) words.emplace_back(text.substr(span.offset, span.length));
  return words;
}

std::vector<std::string> Words(std::string_view text, size_t min_length = 3) {
  return Words(text, WordRules{min_length, false, {}});
}

/// A few words known in any letter case, as the server's look-up knows them.
bool SmallListKnows(std::string_view word) {
  std::string upper(word);
  for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  for (std::string_view known : {"GITHUB", "JAVASCRIPT", "SERVER", "REQUEST", "HTTP", "GL", "PARSE", "OPEN",
                                 "BOOLEAN", "GET", "FILE", "ERROR", "IO", "WEBKITGTK"}) {
    if (upper == known) return true;
  }
  return false;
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
      // The typographic apostrophe between letters is one; as a quotation mark it is none.
      {"isn\xe2\x80\x99t we\xca\xbcll \xe2\x80\x98quoted\xe2\x80\x99", {"isn\xe2\x80\x99t", "we\xca\xbcll", "quoted"}},
      {"obj.method(arg)", {"obj", "method", "arg"}},
      {"end.", {"end"}},
      {"and/or", {"and"}},
      {"thanks @cclauss and @Refael (mail@yours) @", {"thanks", "and", "mail", "yours"}},  // a handle is no word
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

TEST(WordFinderTest, KnownWordsStayWholeAndCapitalsAreCutOnlyBeforeWords) {
  const WordRules rules{3, false, SmallListKnows};
  const std::pair<std::string, Strings> cases[] = {
      {"GitHub github", {"GitHub", "github"}},             // known whole: not Git and Hub
      {"WebKitGTK", {"WebKitGTK"}},                        // known whole, of three parts
      {"getJavaScriptFile", {"get", "JavaScript", "File"}},  // neighbours known together
      {"HTTPServer", {"HTTP", "Server"}},                  // the word after the capitals is known
      {"parseHTTPRequest", {"parse", "HTTP", "Request"}},
      {"GLsizei", {"sizei"}},                              // GL is known (and too short to check)
      {"XYsizei", {"XYsizei"}},                            // neither part known: one word, not two
      {"IOError", {"Error"}},
      {"OpenSSL", {"Open", "SSL"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Words(text, rules), expected) << text;
}

TEST(WordFinderTest, CodeLeavesOutStringEscapesAndPrefixes) {
  const WordRules code{3, true, {}};
  const std::pair<std::string, Strings> cases[] = {
      {R"('\xef' "\ufffe" "\U0001F600" "\N{DASH}")", {}},
      {R"("\u00eaxyz \U000000eaxyz \x41bcd")", {"xyz", "xyz"}},  // hexadecimal digits, as many as belong
      {R"("Error:\nThe file\tgone")", {"Error", "The", "file", "gone"}},
      {R"("a\\nope")", {"nope"}},  // an escaped backslash, then plain letters
      {R"("C:\Program Files" "\Microsoft")", {"Program", "Files", "Microsoft"}},  // no escape letters
      {"f'ftp://host.org/x' rb'bytes' x=F'value' elif'", {"bytes", "value", "elif"}},
      {"don't isn't", {"don't", "isn't"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Words(text, code), expected) << text;
  EXPECT_EQ(Words("see\\nope", code), (Strings{"see", "ope"}));
  // Prose keeps its backslashes' letters and its quotes.
  EXPECT_EQ(Words("f'ftp see\\nope", 3), (Strings{"f'ftp", "see", "nope"}));
}

TEST(WordFinderTest, MinimumLengthCounts) {
  EXPECT_EQ(Words("a an the them", 1), (Strings{"a", "an", "the", "them"}));
  EXPECT_EQ(Words("a an the them", 4), (Strings{"them"}));
}

TEST(WordFinderTest, OffsetsPointIntoTheText) {
  const std::string text = "  fooBar(baz)";
  const auto spans = FindWords(text, WordRules{});
  ASSERT_EQ(spans.size(), 3u);
  EXPECT_EQ(spans[0], (WordSpan{2, 3}));
  EXPECT_EQ(spans[1], (WordSpan{5, 3}));
  EXPECT_EQ(spans[2], (WordSpan{9, 3}));
}

}  // namespace
}  // namespace quenvar::lsp
