// Reading a whole file: the word list, a settings file, a file of pairs.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/huge_page_allocator.h"

namespace quenvar {

/// A file that could not be opened; the message is "Cannot open file NAME".
class FileOpenError : public std::runtime_error {
 public:
  explicit FileOpenError(const std::string& file_name);
};

/// The whole file `file_name` in one block; throws FileOpenError.
BigVector<char> ReadFileBytes(const std::string& file_name);

/// ReadFileBytes as a string.
std::string ReadWholeFile(const std::string& file_name);

}  // namespace quenvar
