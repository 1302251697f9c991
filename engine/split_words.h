// Cutting a line into words: maximal runs of the letters A to Z.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenvar {

/// Calls `visit(run)` for each maximal run of letters in `line`, in line
/// order, as the run stands in the line; a to z count as letters.
template <class Visit>
void ForEachWord(std::string_view line, Visit visit) {
  auto is_letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  size_t pos = 0;
  while (pos < line.size()) {
    while (pos < line.size() && !is_letter(line[pos])) ++pos;
    const size_t start = pos;
    while (pos < line.size() && is_letter(line[pos])) ++pos;
    if (pos > start) visit(line.substr(start, pos - start));
  }
}

/// Appends each maximal run of letters of the upper-cased `line` to `list`;
/// every other byte only separates words.
void SplitWords(std::string_view line, std::vector<std::string>& list);

}  // namespace quenvar
