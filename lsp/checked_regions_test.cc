/*
 * Pins down which bytes of a document get checked, by comparing the kept text of small inputs with
 * literal strings. The tests after the first go through one helper, which calls CheckedRegions and
 * joins the pieces it cuts out, so an expectation shows both what is kept and where regions split.
 * The tests share no state and can run in any order.
 */
#include "lsp/checked_regions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quenvar::lsp {
namespace {

/// The checked text, regions joined with '|'.
std::string Checked(std::string_view text, LanguageFamily family, bool comments_and_strings_only = true) {
  std::string joined;
  for (const Region& region : CheckedRegions(text, family, comments_and_strings_only)) {
    // Regions that touch still get a bar between them, so two adjacent Markdown lines show up as
    // two regions.
    if (!joined.empty()) joined += '|';
    joined += text.substr(region.begin, region.end - region.begin);
  }
  return joined;
}

// Ids are compared exactly, and one that is in no list falls through to plain text.
TEST(CheckedRegionsTest, ChoosesTheFamilyByLanguageId) {
  EXPECT_EQ(FamilyOf("cpp"), LanguageFamily::kCLike);
  EXPECT_EQ(FamilyOf("typescript"), LanguageFamily::kCLike);
  EXPECT_EQ(FamilyOf("rust"), LanguageFamily::kCLike);
  EXPECT_EQ(FamilyOf("go"), LanguageFamily::kCLike);
  EXPECT_EQ(FamilyOf("java"), LanguageFamily::kCLike);
  EXPECT_EQ(FamilyOf("python"), LanguageFamily::kPython);
  EXPECT_EQ(FamilyOf("shellscript"), LanguageFamily::kShell);
  EXPECT_EQ(FamilyOf("markdown"), LanguageFamily::kMarkdown);
  EXPECT_EQ(FamilyOf("plaintext"), LanguageFamily::kPlainText);
  EXPECT_EQ(FamilyOf("no-such-language"), LanguageFamily::kPlainText);
}

TEST(CheckedRegionsTest, KeepsCommentsAndStringsOfEachFamily) {
  struct Case {
    LanguageFamily family;
    std::string text;
    std::string checked;
  };
  // In the Rust row the quote in <'a> pairs with the one in &'a, so the code between them counts
  // as a string. In the shell row neither $# nor a#b opens a comment, because the byte before # is
  // no blank, semicolon or line break.
  const Case cases[] = {
      {LanguageFamily::kCLike, "int x = 1; // line one\ny = \"str\\\"ing\"; /* blk\nend */ z",
       " line one|str\\\"ing| blk\nend "},
      {LanguageFamily::kCLike, "const s = `tmpl\nline`; c = 'q';", "tmpl\nline|q"},
      {LanguageFamily::kCLike, "fn f<'a>(x: &'a str) /* open", "a>(x: &| open"},
      {LanguageFamily::kCLike, "x = \"unclosed\ny = 2", "unclosed"},
      {LanguageFamily::kPython, "def f():  # note\n    \"\"\"Doc\nstring\"\"\"\n    s = 'it'", " note|Doc\nstring|it"},
      {LanguageFamily::kShell, "echo $# \"hi there\" # tail\nx=a#b", "hi there| tail"},
  };
  for (const Case& c : cases) EXPECT_EQ(Checked(c.text, c.family), c.checked) << c.text;
}

// Plain text ignores the flag and comes back whole even when it is true.
TEST(CheckedRegionsTest, CodeIsCheckedWholeUnlessCommentsAndStringsOnly) {
  EXPECT_EQ(Checked("int x; // y", LanguageFamily::kCLike, false), "int x; // y");
  EXPECT_EQ(Checked("x = 1  # y", LanguageFamily::kPython, false), "x = 1  # y");
  EXPECT_EQ(Checked("any // text", LanguageFamily::kPlainText, true), "any // text");
}

TEST(CheckedRegionsTest, MarkdownLeavesOutFencesAndCodeSpans) {
  const std::string text =
      "Intro `code` and ``two `ticks` here`` end\n"
      "```cpp\nint teh;\n```\n"
      "mid `unclosed\n"
      "~~~~\nskip\n~~~\n still\n~~~~~\nafter\n";
  // The four-tilde fence stays open at ~~~, which is shorter, and closes at ~~~~~. The span opened
  // by two backticks passes over the single ones inside it.
  EXPECT_EQ(Checked(text, LanguageFamily::kMarkdown), "Intro | and | end\n|mid `unclosed\n|after\n");
}

TEST(CheckedRegionsTest, CodeLeavesOutPreprocessorDirectivesAndIncludes) {
  const std::pair<std::string, std::string> cases[] = {
      {"#ifndef GUARD_H\n#define GUARD_H 1\nint x;\n#endif  // GUARD_H\n",
       " GUARD_H\n| GUARD_H 1\nint x;\n|  // GUARD_H\n"},
      {"#include <sys/tpyes.h>\n  # pragma once\nx", "  | once\nx"},
      {"# if defined(X)\n#[derive(Debug)]\n#header { }", " defined(X)\n#[derive(Debug)]\n#header { }"},
  };
  for (const auto& [text, checked] : cases) EXPECT_EQ(Checked(text, LanguageFamily::kCLike, false), checked) << text;
}

TEST(CheckedRegionsTest, MarkdownLeavesOutMarkupLinksAndFrontMatter) {
  // A link loses only its parenthesised target, so the label keeps its brackets. In "a < b > c" a
  // blank follows the <, so no tag opens.
  const std::pair<std::string, std::string> cases[] = {
      {"---\ntitle: Teh\ntags: [yaml]\n---\nBody\n", "Body\n"},
      {"+++\ntitle = 'x'\n+++\nBody", "Body"},
      {"---\ntitle: Teh\n...\nBody", "Body"},
      {"---\nnot closed\n", "---\n|not closed\n"},  // one region a line
      {"Before <!-- hidden\nstill hidden\n--> after\nnext", "Before | after\n|next"},
      {"A <a href=\"x.html\" class=\"big\">link</a> here", "A |link| here"},
      {"See <https://exmaple.org> or <jon@exmaple.org>.", "See | or |."},
      {"a < b > c", "a < b > c"},
      {"Read [the guide](docs/guidde.md \"Teh title\") and ![logo](img/logoo.png).",
       "Read [the guide]| and ![logo]|."},
      {"[guide]: https://exmaple.org/guidde \"Title\"\nText [guide] here", "Text [guide] here"},
      {"Code `<b>` and <!-- one --> done", "Code | and | done"},
  };
  for (const auto& [text, checked] : cases) EXPECT_EQ(Checked(text, LanguageFamily::kMarkdown), checked) << text;
}

// An escaped CR LF must be skipped as one break: were only the CR skipped, the LF would end the
// string after "one".
TEST(CheckedRegionsTest, EveryLineBreakEndsALineAsTheDocumentCountsThem) {
  // LF, CR LF and a lone CR, as the protocol counts lines.
  const struct {
    LanguageFamily family;
    std::string text;
    std::string checked;
  } cases[] = {
      {LanguageFamily::kCLike, "a // note\rb = \"s\"", " note|s"},
      {LanguageFamily::kCLike, "x = \"unclosed\ry = 2", "unclosed"},
      {LanguageFamily::kCLike, "x = \"unclosed\r\ny = 2", "unclosed"},
      // An escaped line break of any kind carries the string on.
      {LanguageFamily::kCLike, "s = \"one\\\r\ntwo\";", "one\\\r\ntwo"},
      {LanguageFamily::kCLike, "s = \"one\\\rtwo\";", "one\\\rtwo"},
      // A # at the start of a line, after any line break, starts a comment.
      {LanguageFamily::kShell, "x=1\r# note\r\n# more", " note| more"},
      {LanguageFamily::kMarkdown, "---\rtitle: Teh\r---\rBody", "Body"},
      {LanguageFamily::kMarkdown, "---  \r\ntitle: Teh\r\n...\r\nBody", "Body"},
  };
  for (const auto& c : cases) EXPECT_EQ(Checked(c.text, c.family), c.checked) << c.text;
}

}  // namespace
}  // namespace quenvar::lsp
