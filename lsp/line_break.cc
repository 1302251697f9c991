#include "lsp/line_break.h"

#include <algorithm>

namespace quenvar::lsp {

LineBreak NextLineBreak(std::string_view text, size_t from) {
  const size_t end = text.find_first_of("\r\n", std::min(from, text.size()));
  if (end == std::string_view::npos) return {text.size(), 0};
  const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
  return {end, crlf ? size_t{2} : size_t{1}};
}

}  // namespace quenvar::lsp
