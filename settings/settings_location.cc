#include "settings/settings_location.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace quenvar {
namespace {

constexpr std::string_view kDeletedMark = " (deleted)";
constexpr char kRunningExecutable[] = "/proc/self/exe";

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

bool SameFile(const std::string& path, const char* other) {
  struct stat a {}, b {};
  return ::stat(path.c_str(), &a) == 0 && ::stat(other, &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

/// The folder part of `path`; empty when it has none.
std::string_view FolderOf(std::string_view path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string_view::npos) return {};
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

bool MayWriteFolder(std::string_view folder) {
  const std::string path(folder);
  return !path.empty() && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

/// The home folder of the user database's entry for this user.
const char* HomeFromUserDatabase() {
  const passwd* entry = ::getpwuid(::geteuid());
  return entry != nullptr ? entry->pw_dir : nullptr;
}

}  // namespace

std::string SettingsPathFor(std::string_view executable_path) {
  const size_t last = executable_path.find_last_of("./:");
  if (last != std::string_view::npos && executable_path[last] == '.') {
    executable_path = executable_path.substr(0, last);
  }
  return std::string(executable_path) + ".INI";
}

std::string WithoutDeletedMark(std::string link_text, const char* running_file) {
  if (link_text.ends_with(kDeletedMark) && !SameFile(link_text, running_file)) {
    link_text.resize(link_text.size() - kDeletedMark.size());
  }
  return link_text;
}

std::string ExecutablePath() {
  // The link holds the path the program was started from; once that file is
  // replaced (a rebuild, a package upgrade) the kernel marks it " (deleted)",
  // but the program still belongs to the same place.
  std::string link_text(PATH_MAX, '\0');
  const ssize_t length = ::readlink(kRunningExecutable, link_text.data(), link_text.size());
  // A path that fills the buffer may have been cut: unknown is better than wrong.
  if (length <= 0 || length >= PATH_MAX) return {};
  link_text.resize(static_cast<size_t>(length));
  return WithoutDeletedMark(std::move(link_text), kRunningExecutable);
}

std::string ConfigFolderFrom(const char* xdg_config_home, const char* home) {
  // Relative values are ignored, as the base-directory rules require.
  if (IsAbsolute(xdg_config_home)) return xdg_config_home;
  if (!IsAbsolute(home)) return {};
  return (std::filesystem::path(home) / ".config").string();
}

std::string UserConfigFolder() {
  const char* home = std::getenv("HOME");
  return ConfigFolderFrom(std::getenv("XDG_CONFIG_HOME"),
                          IsAbsolute(home) ? home : HomeFromUserDatabase());
}

std::string PathToRead(const SettingsLocation& location) {
  if (location.starting_path.empty()) return location.path;
  // Only a file that is surely not there gives way: one that cannot be
  // looked at may be the user's all the same, and reads as the defaults.
  // A link to a file not made yet counts as none, as the first write makes it.
  struct stat info {};
  const bool nothing_there =
      ::stat(location.path.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
  return nothing_there ? location.starting_path : location.path;
}

SettingsLocation SettingsLocationFor(std::string_view executable_path,
                                     std::string_view config_folder) {
  if (MayWriteFolder(FolderOf(executable_path)) || config_folder.empty()) {
    return SettingsLocation(SettingsPathFor(executable_path));
  }
  // An administrator may have put weights beside the installed program for
  // every user to start from; an unknown executable has nothing beside it.
  std::string beside = executable_path.empty() ? std::string() : SettingsPathFor(executable_path);
  return SettingsLocation(
      (std::filesystem::path(config_folder) / "quenvar" / kConfigSettingsName).string(),
      MissingFolders::kCreate, std::move(beside));
}

SettingsLocation WindowSettingsLocation() {
  return SettingsLocationFor(ExecutablePath(), UserConfigFolder());
}

}  // namespace quenvar
