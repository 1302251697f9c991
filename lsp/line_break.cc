/*
 * Searches for the first CR or LF byte, then measures the break found there.
 */
#include "lsp/line_break.h"

#include <algorithm>

namespace quenvar::lsp {

LineBreak NextLineBreak(std::string_view text, size_t from) {
  const size_t end = text.find_first_of("\r\n", std::min(from, text.size()));
  if (end == std::string_view::npos) return {text.size(), 0};
  return {end, LineBreakLengthAt(text, end)};
}

size_t LineBreakLengthAt(std::string_view text, size_t at) {
  if (at >= text.size() || !IsLineBreakByte(text[at])) return 0;
  // In "a\r\n" the break at 1 takes 2 bytes; asked at 2, the LF takes 1.
  return text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

}  // namespace quenvar::lsp
