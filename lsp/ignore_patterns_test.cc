#include "lsp/ignore_patterns.h"

#include <gtest/gtest.h>

namespace quenvar::lsp {
namespace {

std::vector<Region> MatchesOf(const std::vector<std::string>& patterns, std::string_view text) {
  std::vector<std::string> problems;
  const IgnorePatterns compiled(patterns, problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  return compiled.Matches(TextDocument(std::string(text), 1));
}

TEST(IgnorePatternsTest, MatchesEachLineOnItsOwn) {
  const struct {
    std::vector<std::string> patterns;
    std::string text;
    std::vector<Region> matches;
  } cases[] = {
      {{"TODO\\(\\w+\\)"}, "a TODO(jdoe) b TODO(x)", {{2, 12}, {15, 22}}},
      // ^ and $ stand for each line's ends, whichever line end it has.
      {{"^#.*$"}, "#a\nb #c\r\n#d\r#e", {{0, 2}, {9, 11}, {12, 14}}},
      // A match never reaches over a line end.
      {{"a\\s+b"}, "a\nb a \r\nb a  b", {{10, 14}}},
      // An empty match covers nothing, and the search goes on past it.
      {{"x*"}, "axxb", {{1, 3}}},
      {{"b", "a"}, "ab", {{1, 2}, {0, 1}}},
      {{}, "anything", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesOf(c.patterns, c.text), c.matches) << c.text;
}

TEST(IgnorePatternsTest, PatternsThatBacktrackElsewhereTakeLinearTime) {
  // On a backtracking engine the first takes the stack on a minified line
  // and the second never returns.
  const std::string minified(1 << 20, 'x');
  EXPECT_EQ(MatchesOf({"\\S+"}, minified), (std::vector<Region>{{0, minified.size()}}));
  const std::string as = std::string(30, 'a') + "b";
  EXPECT_EQ(MatchesOf({"(a+)+$"}, as), std::vector<Region>{});
  EXPECT_EQ(MatchesOf({"(a+)+$"}, std::string(30, 'a')), (std::vector<Region>{{0, 30}}));
}

TEST(IgnorePatternsTest, APatternThatFailsIsNamedAndLeftOut) {
  std::vector<std::string> problems;
  const IgnorePatterns compiled({"(unclosed", "(a)\\1", "ok", std::string(1 << 20, 'a') + "{1000}{1000}"}, problems);
  ASSERT_EQ(problems.size(), 3u);
  EXPECT_TRUE(problems[0].starts_with("ignore pattern '(unclosed' is left out: ")) << problems[0];
  EXPECT_TRUE(problems[1].starts_with("ignore pattern '(a)\\1' is left out: ")) << problems[1];
  EXPECT_EQ(compiled.Matches(TextDocument("not ok", 1)), (std::vector<Region>{{4, 6}}));
}

}  // namespace
}  // namespace quenvar::lsp
