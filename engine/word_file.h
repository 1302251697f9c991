// The word file's lines: one entry per line, byte for byte.
#pragma once

#include <string_view>
#include <vector>

#include "engine/text.h"

namespace quenvar {

/// Calls `visit(line)` for each line of `text`: CR LF, LF and CR end a line,
/// a last line without a line end counts, nothing is trimmed; a NUL is a
/// byte like any other.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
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

/// ForEachLine of a word file, in which a NUL ends the text.
template <class Visit>
void ForEachWordFileLine(std::string_view text, Visit visit) {
  ForEachLine(text.substr(0, text.find('\0')), visit);
}

/// Calls `visit(word)` for each word of a list kept by hand (the never-suggest
/// list, the words a user or a project accepts): lines cut as the word file
/// cuts them, each trimmed of the bytes 0 to 32, blank lines and lines
/// starting with '#' passed over.
template <class Visit>
void ForEachListedWord(std::string_view text, Visit visit) {
  ForEachWordFileLine(text, [&](std::string_view line) {
    const std::string_view word = Trim(line);
    if (!word.empty() && word.front() != '#') visit(word);
  });
}

/// The lines of `text`, cut as ForEachWordFileLine cuts them.
std::vector<std::string_view> SplitWordFileLines(std::string_view text);

}  // namespace quenvar
