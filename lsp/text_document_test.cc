#include "lsp/text_document.h"

#include <gtest/gtest.h>

namespace quenvar::lsp {
namespace {

// "é" is two UTF-8 bytes and one UTF-16 unit; "😀" four bytes, two UTF-16
// units and one code point.
const std::string kText = "ab\r\n\xC3\xA9x\xF0\x9F\x98\x80y\nlast";

TEST(TextDocumentTest, ConvertsPositionsBothWays) {
  const TextDocument document(kText, 1);
  struct Case {
    Position position;
    PositionEncoding encoding;
    size_t offset;
  };
  const Case cases[] = {
      {{0, 0}, PositionEncoding::kUtf16, 0},  {{0, 2}, PositionEncoding::kUtf16, 2},
      {{1, 1}, PositionEncoding::kUtf16, 6},  {{1, 2}, PositionEncoding::kUtf16, 7},
      {{1, 4}, PositionEncoding::kUtf16, 11}, {{1, 2}, PositionEncoding::kUtf8, 6},
      {{1, 7}, PositionEncoding::kUtf8, 11},  {{2, 4}, PositionEncoding::kUtf16, 17},
      {{1, 1}, PositionEncoding::kUtf32, 6},  {{1, 3}, PositionEncoding::kUtf32, 11},
      {{1, 4}, PositionEncoding::kUtf32, 12}, {{2, 1}, PositionEncoding::kUtf32, 14},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(document.OffsetOf(c.position, c.encoding), c.offset) << c.position.line << ":" << c.position.character;
    EXPECT_EQ(document.PositionOf(c.offset, c.encoding), c.position) << c.offset;
  }
}

TEST(TextDocumentTest, ClampsPositionsOutsideTheText) {
  const TextDocument document(kText, 1);
  EXPECT_EQ(document.OffsetOf({0, 99}, PositionEncoding::kUtf16), 2u);  // before the CR LF
  EXPECT_EQ(document.OffsetOf({99, 0}, PositionEncoding::kUtf16), kText.size());
  EXPECT_EQ(document.OffsetOf({-3, -3}, PositionEncoding::kUtf16), 0u);
  EXPECT_EQ(document.OffsetOf({1, -1}, PositionEncoding::kUtf16), 4u);
  // Inside the surrogate pair: the start of the character.
  EXPECT_EQ(document.OffsetOf({1, 3}, PositionEncoding::kUtf16), 7u);
  EXPECT_EQ(document.OffsetOf({1, 4}, PositionEncoding::kUtf8), 4u + 3);
  EXPECT_EQ(document.PositionOf(9999, PositionEncoding::kUtf16), (Position{2, 4}));
}

TEST(TextDocumentTest, ReplacesAndKeepsLinesInStep) {
  TextDocument document("one\ntwo\nthree", 1);
  document.Replace(4, 7, "2\nand more");
  EXPECT_EQ(document.Text(), "one\n2\nand more\nthree");
  ASSERT_EQ(document.LineCount(), 4u);
  EXPECT_EQ(document.LineStart(3), 15u);
  document.Replace(50, 2, "");  // out of order and out of range
  EXPECT_EQ(document.Text(), "on");
  EXPECT_EQ(document.LineCount(), 1u);
}

/// Where each line of `text` starts, counted the plain way: after every LF,
/// and after every CR that no LF follows.
std::vector<size_t> LiteralLineStarts(const std::string& text) {
  std::vector<size_t> starts = {0};
  for (size_t i = 0; i < text.size(); ++i) {
    const bool ends_line = text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
    if (ends_line) starts.push_back(i + 1);
  }
  return starts;
}

TEST(TextDocumentTest, ALoneCarriageReturnEndsALineAsTheProtocolCounts) {
  // Classic Mac text, and text mixing all three line ends.
  const TextDocument document("one\rtwo\r\nthree\nfour\r\rsix", 1);
  ASSERT_EQ(document.LineCount(), 6u);
  const std::pair<Position, size_t> cases[] = {
      {{0, 3}, 3}, {{1, 0}, 4}, {{1, 99}, 7}, {{2, 0}, 9}, {{3, 4}, 19}, {{4, 0}, 20}, {{5, 0}, 21}, {{5, 3}, 24},
  };
  for (const auto& [position, offset] : cases) {
    EXPECT_EQ(document.OffsetOf(position, PositionEncoding::kUtf16), offset) << position.line << ":" << position.character;
  }
  EXPECT_EQ(document.PositionOf(5, PositionEncoding::kUtf16), (Position{1, 1}));
  EXPECT_EQ(document.PositionOf(22, PositionEncoding::kUtf16), (Position{5, 1}));
}

TEST(TextDocumentTest, EditsMatchALiteralModel) {
  // Random edits against a plain string: the line index must always be what
  // counting the line ends of the whole text afresh gives, also where an
  // edit puts an LF after a CR or takes one from between them.
  std::string model = "alpha\nbeta\r\n\rgamma delta\n";
  TextDocument document(model, 1);
  unsigned seed = 7;
  auto next = [&seed](size_t bound) {
    seed = seed * 1103515245u + 12345u;
    return bound == 0 ? 0 : (seed >> 8) % bound;
  };
  const std::string pieces[] = {"", "x", "\n", "yz\nw", "\n\n", "\r", "\r\n", "q\r"};
  for (int step = 0; step < 2000; ++step) {
    size_t begin = next(model.size() + 1);
    size_t end = begin + next(model.size() + 1 - begin);
    const std::string& piece = pieces[next(std::size(pieces))];
    document.Replace(begin, end, piece);
    model.replace(begin, end - begin, piece);
    ASSERT_EQ(document.Text(), model);
    const std::vector<size_t> starts = LiteralLineStarts(model);
    ASSERT_EQ(document.LineCount(), starts.size()) << step;
    for (size_t line = 0; line < starts.size(); ++line) ASSERT_EQ(document.LineStart(line), starts[line]) << step;
    if (model.size() > 400) model.clear(), document.ReplaceAll("");
  }
}

TEST(TextDocumentTest, LinesEndAtTheirLineBreak) {
  const TextDocument document(kText, 1);
  ASSERT_EQ(document.LineCount(), 3u);
  EXPECT_EQ(document.LineEnd(0), 2u) << "a CR LF is one line break";
  EXPECT_EQ(document.LineEnd(1), 12u);
  EXPECT_EQ(document.LineEnd(2), kText.size());
  EXPECT_EQ(document.LineEnd(3), kText.size());
  EXPECT_EQ(TextDocument("a\n", 1).LineCount(), 2u) << "a last line, empty, after the last break";
  EXPECT_EQ(document.RangeOf(6, 11, PositionEncoding::kUtf16), (Range{{1, 1}, {1, 4}}));
}

TEST(TextDocumentTest, EditsAreKeptAsOneChangedSpanUntilForgotten) {
  TextDocument document("one\ntwo\nthree\n", 1);
  EXPECT_FALSE(document.Changes());
  document.Edit({1, 3}, {1, 0}, "TWO", PositionEncoding::kUtf16);  // the ends in either order
  EXPECT_EQ(document.Text(), "one\nTWO\nthree\n");
  document.Edit({0, 0}, {0, 0}, "<", PositionEncoding::kUtf16);
  ASSERT_TRUE(document.Changes());
  EXPECT_EQ(document.Changes()->begin, 0u);
  EXPECT_EQ(document.Changes()->old_end, 7u);
  EXPECT_EQ(document.Changes()->new_end, 8u);
  document.ForgetChanges();
  EXPECT_FALSE(document.Changes());
  document.ReplaceAll("new");
  EXPECT_EQ(document.Changes()->old_end, 15u) << "a whole new text changes all of the old";
  EXPECT_EQ(document.Changes()->new_end, 3u);
}

TEST(TextDocumentTest, WidenedSpansCoverEveryEdit) {
  // Against a literal model: the window, mapped back, must hold every byte
  // that differs between the old and the new text.
  std::string old_text = "0123456789abcdefghij";
  std::string text = old_text;
  std::optional<ChangedSpan> span;
  unsigned seed = 3;
  auto next = [&seed](size_t bound) {
    seed = seed * 1103515245u + 12345u;
    return bound == 0 ? 0 : (seed >> 8) % bound;
  };
  for (int step = 0; step < 300; ++step) {
    const size_t begin = next(text.size() + 1);
    const size_t end = begin + next(text.size() + 1 - begin);
    const std::string inserted(next(4), static_cast<char>('A' + step % 26));
    span = WidenedSpan(span, begin, end, inserted.size());
    text.replace(begin, end - begin, inserted);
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

}  // namespace
}  // namespace quenvar::lsp
