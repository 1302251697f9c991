#include "speller/index_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/index_file.h"
#include "engine/left_over_files.h"

namespace quenvar {
namespace {

/// The value of `name` when it is an absolute path; relative ones are
/// ignored, as the XDG base directory rules ask.
std::filesystem::path AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

/// Index files the cache folder keeps at most: past this the oldest written
/// go, so that lists used once (a script's scratch lists) do not pile up at
/// some 10 MB each. A list whose file went is indexed again when next used.
constexpr size_t kKeptIndexFiles = 8;

/// True for the name of an index file's temporary: "<16 hex digits>.index."
/// and the six characters that mkstemp chose.
bool IsIndexTemporary(std::string_view name) {
  constexpr std::string_view kHex = "0123456789abcdef";
  return name.size() == 16 + 7 + 6 && name.substr(16, 7) == ".index." &&
         name.substr(0, 16).find_first_not_of(kHex) == std::string_view::npos;
}

/// Removes the oldest index files in `folder` but `kept` beyond the limit,
/// and the temporaries of writers killed before they renamed theirs.
void PruneIndexFiles(const std::filesystem::path& folder, const std::filesystem::path& kept) {
  if (const int open_folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); open_folder >= 0) {
    RemoveLeftOverTemporaries(open_folder, IsIndexTemporary);
    ::close(open_folder);
  }
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> others;
  std::error_code error;
  for (std::filesystem::directory_iterator file(folder, error), end; !error && file != end;
       file.increment(error)) {
    const std::filesystem::path& path = file->path();
    if (path.extension() != ".index" || path == kept) continue;
    const auto written = file->last_write_time(error);
    if (!error) others.emplace_back(written, path);
  }
  if (others.size() < kKeptIndexFiles) return;
  std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t old = kKeptIndexFiles - 1; old < others.size(); ++old) {
    std::filesystem::remove(others[old].second, error);
  }
}

}  // namespace

std::string IndexCacheFile(const std::string& words_file) {
  std::filesystem::path cache = AbsoluteVariable("XDG_CACHE_HOME");
  if (cache.empty()) {
    const std::filesystem::path home = AbsoluteVariable("HOME");
    if (home.empty()) return {};
    cache = home / ".cache";
  }
  const std::filesystem::path folder = cache / "quenvar";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return {};
  const std::string list = std::filesystem::weakly_canonical(words_file, error).string();
  if (error) return {};
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.index",
                static_cast<unsigned long long>(HashBytes({list.data(), list.size()})));
  const std::filesystem::path file = folder / name;
  PruneIndexFiles(folder, file);
  return file.string();
}

}  // namespace quenvar
