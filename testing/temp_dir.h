// Scratch folders and files for tests that need real ones.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

/// The names of the entries of `folder`, sorted.
std::vector<std::string> NamesIn(const std::filesystem::path& folder);

/// Sets the time stamps of `path` `hours` back, as of a file written before
/// the test's process started; false when they cannot be set.
bool SetWrittenHoursAgo(const std::filesystem::path& path, int hours);

}  // namespace quenvar::test_support
