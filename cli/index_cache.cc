#include "cli/index_cache.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/index_file.h"

namespace quenvar {
namespace {

/// The value of `name` when it is an absolute path; relative ones are
/// ignored, as the XDG base directory rules ask.
std::filesystem::path AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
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
  return (folder / name).string();
}

}  // namespace quenvar
