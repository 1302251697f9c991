/*
 * Deletes from an open folder the regular files whose names the caller's predicate accepts and
 * whose last modification predates this process; failures are passed over silently.
 */
#include "engine/left_over_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

namespace quenvar {
namespace {

std::timespec Now() {
  std::timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

/// Taken when the program starts, before any write of its own.
const std::timespec kProcessStarted = Now();

bool Before(const std::timespec& a, const std::timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

}  // namespace

// The tail is a set of allowed characters, not a suffix: with prefix "a." and tail "01", "a.10"
// passes, but "a." and "a.12" fail.
bool HasTail(std::string_view name, std::string_view prefix, std::string_view tail) {
  return name.size() > prefix.size() && name.starts_with(prefix) &&
         name.find_first_not_of(tail, prefix.size()) == std::string_view::npos;
}

void RemoveLeftOverTemporaries(int folder, const TemporaryName& is_temporary) {
  // A descriptor of its own, since closedir closes it and the caller's must stay open.
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return;
  }
  std::vector<std::string> left_over;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    struct stat info {};
    // A symbolic link is examined itself, so the regular-file check drops it.
    if (!is_temporary(name) || ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && Before(info.st_mtim, kProcessStarted)) left_over.push_back(name);
  }
  ::closedir(entries);
  // Unlinking waits until the scan is over, so it cannot disturb readdir.
  for (const std::string& name : left_over) ::unlinkat(folder, name.c_str(), 0);
}

}  // namespace quenvar
