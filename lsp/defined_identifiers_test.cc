/*
 * Checks which names count as defined in Python, C-like and shell code, and that prose, comments,
 * strings and plain uses give none. The tests compare whole sets or ask for an empty one, so a
 * name too many fails them as surely as one missed.
 */
#include "lsp/defined_identifiers.h"

#include <gtest/gtest.h>

#include <set>

namespace quenvar::lsp {
namespace {

std::set<std::string> Defined(std::string_view text, LanguageFamily family) {
  const auto names = DefinedIdentifiers(text, family);
  return {names.begin(), names.end()};
}

TEST(DefinedIdentifiersTest, FindsNamesEachFamilyDefines) {
  EXPECT_EQ(Defined("def frobnicate(x):\n  totl = 1\n  if a == b: pass\nclass Wdgt:", LanguageFamily::kPython),
            (std::set<std::string>{"frobnicate", "totl", "Wdgt"}));
  EXPECT_EQ(Defined("int cnt = 0; static Widgt* mk_widgt(int argz) { return cnt; }", LanguageFamily::kCLike),
            (std::set<std::string>{"cnt", "mk_widgt", "argz"}));
  // mut is in the set because it comes straight after let; vlue is found by the = after it.
  EXPECT_EQ(Defined("let mut vlue = 3; fn hlpr() {} struct Pnt; const K = 1;", LanguageFamily::kCLike),
            (std::set<std::string>{"mut", "vlue", "hlpr", "Pnt", "K"}));
  EXPECT_EQ(Defined("confg=1\nfunction doit { :; }", LanguageFamily::kShell),
            (std::set<std::string>{"confg", "doit"}));
}

TEST(DefinedIdentifiersTest, ProseDefinesNothing) {
  EXPECT_TRUE(Defined("let teh = 1; class Foo", LanguageFamily::kMarkdown).empty());
  EXPECT_TRUE(Defined("int x = 0;", LanguageFamily::kPlainText).empty());
}

TEST(DefinedIdentifiersTest, CommentsAndStringsDefineNothing) {
  // Read as code, "panic messsage," would pass for a C declarator: a name after a name and before
  // a comma.
  EXPECT_EQ(Defined("/* Prints a panic messsage, then exits. */\nint cnt = 1; // totl = 2\n"
                    "char* msg = \"let vlue = 3;\";",
                    LanguageFamily::kCLike),
            (std::set<std::string>{"cnt", "msg"}));
  EXPECT_EQ(Defined("# totl = 1\nnme = 'vlue = 1'\n\"\"\"\ndef hlpr(): pass\n\"\"\"\n", LanguageFamily::kPython),
            std::set<std::string>{"nme"});
}

TEST(DefinedIdentifiersTest, UsesAreNoDefinitions) {
  // vlue follows a statement keyword, a is compared and not assigned, and f and c come after
  // brackets, not names.
  EXPECT_EQ(Defined("return vlue; if (a == b) f(c);", LanguageFamily::kCLike), std::set<std::string>{});
}

}  // namespace
}  // namespace quenvar::lsp
