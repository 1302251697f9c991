// Reading the word file: one entry per line, byte for byte.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quenvar {

/// A file that could not be opened; the message is "Cannot open file NAME".
class FileOpenError : public std::runtime_error {
 public:
  explicit FileOpenError(const std::string& file_name);
};

/// Cuts `text` into lines: CR LF, LF and CR end a line, a NUL ends the text,
/// a last line without a line end counts, nothing is trimmed.
std::vector<std::string_view> SplitWordFileLines(std::string_view text);

/// The whole file `file_name` in one block; throws FileOpenError.
std::string ReadWholeFile(const std::string& file_name);

}  // namespace quenvar
