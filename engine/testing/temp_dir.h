// A scratch folder for tests that need real files.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quenvar::test_support {

/// A new, empty folder under the system's temporary folder; removed, with
/// everything in it, when the object goes.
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

}  // namespace quenvar::test_support
