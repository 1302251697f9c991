/*
 * Turns an exception met while reading a file into one line for the user, worded by the
 * exception's dynamic type.
 */
#include "lsp/file_problem.h"

#include <new>

#include "engine/file_bytes.h"

namespace quenvar::lsp {

std::string FileProblem(const std::string& path, const std::exception& error,
                        std::string_view consequence) {
  std::string text;
  if (dynamic_cast<const FileOpenError*>(&error) != nullptr) {
    text = error.what();
  } else if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
    // The text of bad_alloc's what() varies between standard libraries, so it is not used.
    text = "Cannot read file " + path + ": out of memory";
  } else {
    text = "Cannot read file " + path + ": " + error.what();
  }
  if (!consequence.empty()) text.append("; ").append(consequence);
  return text;
}

}  // namespace quenvar::lsp
