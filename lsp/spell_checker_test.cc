/*
 * Checks the spell checker on a tiny word list, and the arithmetic that merges several text edits
 * into one changed span. The fixture writes its list files into a temporary folder, and a test
 * must call Configure before it checks text or asks for suggestions. The re-check tests hand
 * Recheck an earlier result, the span and the new text, then compare the outcome with hand-worked
 * offsets or a whole Check. Random edits come from fixed seeds, so a failing step can be repeated.
 */
#include "lsp/spell_checker.h"

#include <gtest/gtest.h>

#include "testing/temp_dir.h"

namespace quenvar::lsp {
namespace {

using test_support::TempDir;

/// A checker on a small word list, with no workspace.
class SpellCheckerTest : public ::testing::Test {
 protected:
  void Configure(bool comments_and_strings_only) {
    ServerSettings settings;
    settings.word_list = dir_.WriteFile("words.txt", "the\nword\nwords\nline\ncode\nhere\nint\nreturn\n");
    // The ranking's data, read beside the word list.
    dir_.WriteFile("QuenvarWrds.freq", "the\t124\nword\t90\nwords\t60\n");
    // "here" stands in both lists: it counts as spelled correctly, yet must not be offered.
    dir_.WriteFile("QuenvarNeverSuggest.txt", "here\n");
    settings.comments_and_strings_only = comments_and_strings_only;
    std::vector<std::string> problems;
    checker_.Configure(settings, "", problems);
    checker_.Refresh(problems);
    ASSERT_TRUE(problems.empty());
  }

  TempDir dir_;
  SpellChecker checker_;
};

TEST_F(SpellCheckerTest, SuggestionsAreRankedInTheTypedCaseWithoutNeverSuggestedEntries) {
  Configure(false);
  // front() on an empty vector is undefined, so this has to end the test first.
  ASSERT_FALSE(checker_.SuggestionsOf("Teh").empty());
  EXPECT_EQ(checker_.SuggestionsOf("Teh").front(), "The");
  EXPECT_EQ(checker_.SuggestionsOf("WRODS").front(), "WORDS");
  EXPECT_EQ(checker_.SuggestionsOf("wrod").front(), "word");
  for (const std::string& suggestion : checker_.SuggestionsOf("hree")) EXPECT_NE(suggestion, "here");
}

TEST_F(SpellCheckerTest, WidenedSpansCoverEveryEdit) {
  // Against a literal model: the window, mapped back, must hold every byte
  // that differs between the old and the new text.
  std::string old_text = "0123456789abcdefghij";
  std::string text = old_text;
  std::optional<ChangedSpan> span;
  unsigned seed = 3;
  auto next = [&seed](size_t bound) {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a generator repeat after few steps, so they are shifted out; a bound of
    // 0 would divide by zero.
    return bound == 0 ? 0 : (seed >> 8) % bound;
  };
  for (int step = 0; step < 300; ++step) {
    const size_t begin = next(text.size() + 1);
    const size_t end = begin + next(text.size() + 1 - begin);
    const std::string inserted(next(4), static_cast<char>('A' + step % 26));
    // The offsets count in the text before this edit, so the span is widened before the
    // replacement. For example, putting one byte in place of bytes 2 to 5 gives {2, 5, 3};
    // deleting bytes 6 to 7 of the result then gives {2, 9, 6}.
    span = WidenedSpan(span, begin, end, inserted.size());
    text.replace(begin, end - begin, inserted);
    // substr throws when its start lies past the end, so both window ends are bounded first.
    ASSERT_LE(span->new_end, text.size());
    ASSERT_LE(span->old_end, old_text.size());
    ASSERT_EQ(text.substr(0, span->begin), old_text.substr(0, span->begin)) << step;
    ASSERT_EQ(text.substr(span->new_end), old_text.substr(span->old_end)) << step;
    if (step % 7 == 0) {  // a check resets the window
      old_text = text;
      span.reset();
    }
  }
}

TEST_F(SpellCheckerTest, RecheckKeepsTheResultsOfLinesTheEditDidNotTouch) {
  Configure(false);
  const std::string old_text = "teh line\nthe wrd\nzzz here\n";
  CheckResult previous = checker_.Check(old_text, LanguageFamily::kPlainText, {}, 100);
  ASSERT_EQ(previous.misspellings.size(), 3u);
  // Marked, so that results taken over rather than found again show.
  previous.misspellings.front().word = "kept-before";
  previous.misspellings.back().word = "kept-after";
  const std::string text = "teh line\nthe wrdd\nzzz here\n";  // "wrd" became "wrdd"
  // One byte goes in at 16, right after "wrd", so the last word moves from 17 to 18 and keeps its
  // marked text.
  const CheckResult partial =
      checker_.Recheck(previous, ChangedSpan{16, 16, 17}, text, LanguageFamily::kPlainText, {}, 100);
  EXPECT_EQ(partial.misspellings,
            (std::vector<Misspelling>{{0, 3, "kept-before"}, {13, 4, "wrdd"}, {18, 3, "kept-after"}}));
}

TEST_F(SpellCheckerTest, RecheckingChangedLinesGivesWhatAWholeCheckGives) {
  // Random edits that open and close comments, strings, fences and
  // definitions: the partial re-check must always equal a whole check.
  const std::string pieces[] = {"wrd ", "\n", "/*", "*/", "\"", "```\n", "`", "int zork = 1;", "# ",
                                "teh", "code", "'", "x", "\n\n"};
  for (const bool comments_only : {false, true}) {
    Configure(comments_only);
    for (const LanguageFamily family : {LanguageFamily::kPlainText, LanguageFamily::kMarkdown,
                                        LanguageFamily::kCLike, LanguageFamily::kPython, LanguageFamily::kShell}) {
      std::string text = "the wrd here\n// a cmment line\nint zork = 1;\n```\nteh code\n```\nwords \"strng\"\n";
      CheckResult last = checker_.Check(text, family, {}, 1000);
      // Seeded afresh for each family: edits depend only on the seed and the text, so each family
      // gets the same ones.
      unsigned seed = 11;
      auto next = [&seed](size_t bound) {
        seed = seed * 1103515245u + 12345u;
        return bound == 0 ? 0 : (seed >> 8) % bound;
      };
      for (int step = 0; step < 200; ++step) {
        // Empty at each step, because `last` describes the text before it; at least one edit
        // follows, so `*span` has a value.
        std::optional<ChangedSpan> span;
        for (size_t edits = 1 + next(3); edits > 0; --edits) {
          const size_t begin = next(text.size() + 1);
          const size_t end = begin + next(std::min<size_t>(text.size() + 1 - begin, 8));
          const std::string& piece = pieces[next(std::size(pieces))];
          span = WidenedSpan(span, begin, end, piece.size());
          text.replace(begin, end - begin, piece);
        }
        const CheckResult partial = checker_.Recheck(last, *span, text, family, {}, 1000);
        const CheckResult whole = checker_.Check(text, family, {}, 1000);
        ASSERT_EQ(partial.misspellings, whole.misspellings)
            << "family " << static_cast<int>(family) << ", step " << step << ", text:\n" << text;
        // Building on the partial result lets a wrong offset carry into later steps and show
        // there.
        last = partial;
      }
    }
  }
}

}  // namespace
}  // namespace quenvar::lsp
