// Columns of text lined up for a terminal.
#pragma once

#include <string>
#include <vector>

namespace quenvar {

/// Rows of cells, each column as wide as its widest cell, two blanks apart.
/// Widths count bytes.
class TextTable {
 public:
  /// `right_aligned[i]` puts column i flush right, for numbers.
  explicit TextTable(std::vector<bool> right_aligned) : right_aligned_(std::move(right_aligned)) {}

  void AddRow(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }

  /// Every row on its own line, each after `indent`, without trailing blanks.
  std::string Format(const std::string& indent) const;

 private:
  std::vector<bool> right_aligned_;
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace quenvar
