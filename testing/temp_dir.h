// Scratch folders and files for tests that need real ones.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quenvar::test_support {

/// A new, empty folder under the system's temporary folder; removed, with
/// everything in it, when the object goes, whatever permissions a test left
/// on the folders inside.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// Writes `bytes` to the file `name` in the folder; returns its full path.
  std::string WriteFile(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

/// The bytes of the file at `path`; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

}  // namespace quenvar::test_support
