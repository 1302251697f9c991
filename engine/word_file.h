// Reading the word file: one entry per line, byte for byte.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/huge_page_allocator.h"

namespace quenvar {

/// A file that could not be opened; the message is "Cannot open file NAME".
class FileOpenError : public std::runtime_error {
 public:
  explicit FileOpenError(const std::string& file_name);
};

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

/// The whole file `file_name` in one block; throws FileOpenError.
BigVector<char> ReadFileBytes(const std::string& file_name);

/// ReadFileBytes as a string.
std::string ReadWholeFile(const std::string& file_name);

}  // namespace quenvar
