#include "lsp/line_break.h"

#include <algorithm>

namespace quenvar::lsp {

LineBreak NextLineBreak(std::string_view text, size_t from) {
  const size_t newline = text.find('\n', std::min(from, text.size()));
  if (newline == std::string_view::npos) return {text.size(), 0};
  return {newline, 1};
}

}  // namespace quenvar::lsp
