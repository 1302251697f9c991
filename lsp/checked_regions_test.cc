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
    if (!joined.empty()) joined += '|';
    joined += text.substr(region.begin, region.end - region.begin);
  }
  return joined;
}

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

TEST(CheckedRegionsTest, CodeIsCheckedWholeUnlessCommentsAndStringsOnly) {
  EXPECT_EQ(Checked("int x; // y", LanguageFamily::kCLike, false), "int x; // y");
  EXPECT_EQ(Checked("any // text", LanguageFamily::kPlainText, true), "any // text");
}

TEST(CheckedRegionsTest, MarkdownLeavesOutFencesAndCodeSpans) {
  const std::string text =
      "Intro `code` and ``two `ticks` here`` end\n"
      "```cpp\nint teh;\n```\n"
      "mid `unclosed\n"
      "~~~~\nskip\n~~~\n still\n~~~~~\nafter\n";
  EXPECT_EQ(Checked(text, LanguageFamily::kMarkdown), "Intro | and | end\n|mid `unclosed\n|after\n");
}

}  // namespace
}  // namespace quenvar::lsp
