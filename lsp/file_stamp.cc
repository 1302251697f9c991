/*
 * Reduces a file's status to two numbers, which callers can compare to notice a change.
 */
#include "lsp/file_stamp.h"

#include <sys/stat.h>

namespace quenvar::lsp {

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat status {};
  if (path.empty() || ::stat(path.c_str(), &status) != 0) return std::nullopt;
  // Widened before multiplying, as nanoseconds overflow 32 bits.
  return FileStamp{static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                   static_cast<int64_t>(status.st_size)};
}

}  // namespace quenvar::lsp
