// Cutting a line into words: maximal runs of the letters A to Z.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenvar {

/// Appends each maximal run of letters of the upper-cased `line` to `list`;
/// every other byte only separates words.
void SplitWords(std::string_view line, std::vector<std::string>& list);

}  // namespace quenvar
