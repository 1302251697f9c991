/*
 * Lays out the table in two passes: the first finds the widest cell of each column, the second
 * pads the cells to it.
 */
#include "cli/text_table.h"

#include <algorithm>

namespace quenvar {

std::string TextTable::Format(const std::string& indent) const {
  std::vector<size_t> widths;
  for (const auto& row : rows_) {
    // Rows may differ in length; `widths` grows to the longest.
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string text;
  for (const auto& row : rows_) {
    std::string line = indent;
    for (size_t c = 0; c < row.size(); ++c) {
      const std::string padding(widths[c] - row[c].size(), ' ');
      if (c > 0) line += "  ";
      const bool right = c < right_aligned_.size() && right_aligned_[c];
      line += right ? padding + row[c] : row[c] + padding;
    }
    // For a line of blanks alone npos + 1 wraps to 0, which empties it.
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + '\n';
  }
  return text;
}

}  // namespace quenvar
