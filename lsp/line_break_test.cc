#include "lsp/line_break.h"

#include <gtest/gtest.h>

#include "lsp/text_document.h"

namespace quenvar::lsp {
namespace {

TEST(LineBreakTest, LineSearchesFollowTheSameRuleAsTheLineIndex) {
  const std::string text = "ab\rcd\r\nef\ngh";
  const TextDocument document(text, 1);
  const struct {
    size_t offset, start, next, text_end;
  } cases[] = {
      // The LF of a CR LF (offset 6) is part of the line the CR ends.
      {0, 0, 3, 2}, {2, 0, 3, 2}, {3, 3, 7, 5}, {5, 3, 7, 5}, {6, 3, 7, 5}, {7, 7, 10, 9}, {11, 10, 12, 12}, {99, 10, 12, 12},
  };
  for (const auto& c : cases) {
    const size_t line = document.LineOf(std::min(c.offset, text.size()));
    EXPECT_EQ(document.LineStart(line), c.start) << c.offset;
    EXPECT_EQ(NextLineBreak(text, c.offset).NextLine(), c.next) << c.offset;
    EXPECT_EQ(NextLineBreak(text, c.start).at, c.text_end) << c.offset;
    EXPECT_EQ(document.LineEnd(line), c.text_end) << c.offset;
  }
}

}  // namespace
}  // namespace quenvar::lsp
