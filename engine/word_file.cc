/*
 * Gathers the visited lines into a vector of views that `text` must outlive.
 */
#include "engine/word_file.h"

namespace quenvar {

std::vector<std::string_view> SplitWordFileLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachWordFileLine(text, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

}  // namespace quenvar
