/*
 * Checks that the language names editors send become one canonical id, that this id selects the
 * right family, and that unknown ids stay unknown.
 */
#include "lsp/language_ids.h"

#include <gtest/gtest.h>

#include "lsp/checked_regions.h"

namespace quenvar::lsp {
namespace {

TEST(LanguageIdsTest, EditorsNamesReachTheFamilyTheirLanguageHas) {
  struct Case {
    const char* sent;
    const char* canonical;
    LanguageFamily family;
  };
  // "C++" needs two steps, lower-casing to "c++" and then the alias to "cpp"; "Markdown" needs
  // only the first.
  const Case cases[] = {
      {"cpp", "cpp", LanguageFamily::kCLike},         {"c++", "cpp", LanguageFamily::kCLike},
      {"C++", "cpp", LanguageFamily::kCLike},         {"objc", "objective-c", LanguageFamily::kCLike},
      {"js", "javascript", LanguageFamily::kCLike},   {"ts", "typescript", LanguageFamily::kCLike},
      {"py", "python", LanguageFamily::kPython},      {"sh", "shellscript", LanguageFamily::kShell},
      {"make", "makefile", LanguageFamily::kShell},   {"md", "markdown", LanguageFamily::kMarkdown},
      {"gfm", "markdown", LanguageFamily::kMarkdown}, {"Markdown", "markdown", LanguageFamily::kMarkdown},
      {"text", "plaintext", LanguageFamily::kPlainText},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanonicalLanguageId(c.sent), c.canonical) << c.sent;
    EXPECT_EQ(FamilyOf(CanonicalLanguageId(c.sent)), c.family) << c.sent;
    // For "text" the family alone cannot prove this, since kPlainText is also what unknown ids
    // get; "plaintext" passes through the list of prose ids.
    EXPECT_TRUE(IsKnownLanguageId(CanonicalLanguageId(c.sent))) << c.sent;
  }
}

TEST(LanguageIdsTest, AnIdNobodyKnowsStaysAsSentAndUnknown) {
  EXPECT_EQ(CanonicalLanguageId("klingon"), "klingon");
  EXPECT_FALSE(IsKnownLanguageId("klingon"));
  EXPECT_FALSE(IsKnownLanguageId(""));
  // Plain text by family like "klingon", yet known because it is listed as prose.
  EXPECT_TRUE(IsKnownLanguageId("gitcommit"));
}

}  // namespace
}  // namespace quenvar::lsp
