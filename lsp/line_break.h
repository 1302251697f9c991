// Where lines end: the one place the server decides which bytes end a line,
// for the document's line index and for every search of a line's end.
#pragma once

#include <cstddef>
#include <string_view>

namespace quenvar::lsp {

/// A line break: where it starts and how many bytes it takes.
struct LineBreak {
  size_t at = 0;      ///< where the line's text stops
  size_t length = 0;  ///< 0 when the text ends there without one
  /// Where the next line starts.
  size_t NextLine() const { return at + length; }
};

/// The first line break at or after `from`: LF, CR LF or a lone CR, as the
/// protocol counts them; the text's end, with no length, when there is none.
LineBreak NextLineBreak(std::string_view text, size_t from);

/// True when byte `c` is, or begins, a line break.
constexpr bool IsLineBreakByte(char c) { return c == '\n' || c == '\r'; }

/// How many bytes the line break at `at` takes: 2 for CR LF, 1 for LF or a
/// lone CR, 0 where no line break starts.
size_t LineBreakLengthAt(std::string_view text, size_t at);

}  // namespace quenvar::lsp
