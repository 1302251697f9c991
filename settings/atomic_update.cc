#include "settings/atomic_update.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>
#include <string_view>

#include "engine/file_bytes.h"
#include "engine/file_descriptor.h"

namespace quenvar {
namespace {

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

/// `path` with every symbolic link along the last component followed, so an
/// update replaces the link's target and keeps the link; a dangling link
/// gives the path of the file it would create.
std::string FollowSymlinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0) return path;
    target.resize(static_cast<size_t>(length));
    path = target.starts_with('/') ? target : DirectoryOf(path) + "/" + target;
  }
  return path;
}

/// The text of the file at `path`; none when it does not exist. Throws
/// FileOpenError when it exists but cannot be read.
std::optional<std::string> ReadIfExists(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return std::nullopt;
  return ReadWholeFile(path);
}

/// A new, empty file beside `target`, created with the permission bits a
/// plain create would give, so a first write honours the umask.
struct TemporaryFile {
  std::string path;
  int fd = -1;
};

std::optional<TemporaryFile> CreateTemporaryBeside(const std::string& target) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = target + ".tmp" + std::to_string(random());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return TemporaryFile{std::move(path), fd};
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

/// Makes a finished rename survive a crash; failure here loses nothing.
void SyncDirectory(const std::string& directory) {
  FileDescriptor dir(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

/// Replaces the file `target` by `text` in one step: written to a temporary
/// beside it, flushed to disk and renamed over it, so a failure at any point
/// leaves the old file whole.
bool ReplaceFile(const std::string& target, std::string_view text,
                 std::optional<mode_t> mode) {
  std::optional<TemporaryFile> temporary = CreateTemporaryBeside(target);
  if (!temporary) return false;
  FileDescriptor file(temporary->fd);
  const bool written = (!mode || ::fchmod(file.get(), *mode) == 0) &&
                       WriteAll(file.get(), text) && ::fsync(file.get()) == 0 &&
                       file.Close() &&
                       ::rename(temporary->path.c_str(), target.c_str()) == 0;
  if (!written) {
    ::unlink(temporary->path.c_str());
    return false;
  }
  SyncDirectory(DirectoryOf(target));
  return true;
}

/// What an update may do to the file at `target`.
struct Access {
  bool writable = false;
  std::optional<mode_t> mode;  ///< the permission bits to keep; none for a new file
};

/// A file that exists but may not be written stays as it is, even though its
/// folder would allow replacing it.
Access AccessTo(const std::string& target) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return {errno == ENOENT, std::nullopt};
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return {};
  return {true, info.st_mode & 07777};
}

}  // namespace

bool UpdateFileAtomically(const std::string& path, const FileEdit& edit) {
  const std::string target = FollowSymlinks(path);
  const Access access = AccessTo(target);
  if (!access.writable) return false;
  std::optional<std::string> old_text;
  try {
    old_text = ReadIfExists(target);
  } catch (const FileOpenError&) {
    return false;  // dropping contents we could not read would lose them
  }
  return ReplaceFile(target, edit(std::move(old_text)), access.mode);
}

bool CreateFoldersFor(const std::string& path) {
  const std::string folder = DirectoryOf(path);
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string prefix = folder.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace quenvar
