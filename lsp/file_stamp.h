// What tells the server that a file changed since it last read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quenvar::lsp {

/// A file's time of last change and size.
struct FileStamp {
  int64_t modified = 0;  ///< nanoseconds since the epoch
  int64_t size = 0;

  bool operator==(const FileStamp&) const = default;
};

/// The stamp of the file at `path`; none when it is missing, cannot be
/// looked at, or `path` is empty.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace quenvar::lsp
