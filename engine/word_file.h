// The word file's lines: one entry per line, byte for byte.
#pragma once

#include <string_view>
#include <vector>

namespace quenvar {

/// Calls `visit(line)` for each line of `text`: CR LF, LF and CR end a line,
/// a NUL ends the text, a last line without a line end counts, nothing is
/// trimmed.
template <class Visit>
void ForEachWordFileLine(std::string_view text, Visit visit) {
  text = text.substr(0, text.find('\0'));
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    visit(text.substr(pos, end - pos));
    pos = end;
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
}

/// The lines of `text`, cut as ForEachWordFileLine cuts them.
std::vector<std::string_view> SplitWordFileLines(std::string_view text);

}  // namespace quenvar
