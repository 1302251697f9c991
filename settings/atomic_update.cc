#include "settings/atomic_update.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <linux/openat2.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include "engine/file_descriptor.h"
#include "engine/left_over_files.h"

namespace quenvar {
namespace {

/// How many links one path may lead through, as the system's own limit.
constexpr int kMostLinks = 40;

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

/// `path` with every symbolic link along the last component followed, so an
/// update replaces the link's target and keeps the link; a dangling link
/// gives the path of the file it would create.
std::string FollowSymlinks(std::string path) {
  for (int hops = 0; hops < kMostLinks; ++hops) {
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

/// The file to update: its name in a folder held open, and the path that
/// names it in messages.
struct Place {
  FileDescriptor folder;
  std::string name;
  std::string shown;
};

/// What an update must keep of the file besides its contents.
enum class Keeping {
  kWhatItCan,  ///< mode always, owner where the system lets it
  kEverything, ///< mode, owner and its one name, or it is not written
};

/// A writer's temporary beside `name`: the name, ".tmp" and digits.
std::string TemporaryPrefix(const std::string& name) { return name + ".tmp"; }

/// A new, empty file beside `name` in `folder`, created with the permission
/// bits a plain create would give, so a first write honours the umask.
struct TemporaryFile {
  std::string name;
  FileDescriptor file;
};

std::optional<TemporaryFile> CreateTemporaryBeside(int folder, const std::string& name) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temporary = TemporaryPrefix(name) + std::to_string(random());
    FileDescriptor file(
        ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.get() >= 0) return TemporaryFile{std::move(temporary), std::move(file)};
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

/// Holds the advisory lock of a folder: every update in it takes its turn,
/// so two writers never both read the old text and one's edit never hides
/// the other's. A folder that cannot be locked is written all the same.
class FolderLock {
 public:
  explicit FolderLock(int folder) : folder_(folder) {
    while (::flock(folder_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock() { ::flock(folder_, LOCK_UN); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int folder_;
};

/// The file as it is before the update, opened without following a link.
struct OldFile {
  std::optional<std::string> text;  ///< none when there is no file yet
  struct stat info {};
};

/// Reads the old file at `place`; a problem when it exists but cannot be
/// read or is no regular file, since dropping contents we could not read
/// would lose them.
std::string ReadOld(const Place& place, const FileKind& kind, OldFile& old) {
  FileDescriptor file(
      ::openat(place.folder.get(), place.name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (file.get() < 0 && errno == ENOENT) return {};
  if (file.get() < 0 && errno == ELOOP) return place.shown + " became a link while it was written";
  try {
    const OpenedFile opened = CheckOpenedFile(std::move(file), place.shown, kind);
    if (::fstat(opened.descriptor.get(), &old.info) != 0) return place.shown + " cannot be read";
    const BigVector<char> bytes = ReadOpenedFile(opened, place.shown, kind);
    old.text.emplace(bytes.begin(), bytes.end());
  } catch (const FileOpenError& error) {
    return error.what();
  }
  return {};
}

/// Gives the new file `file` the old one's owner and group: nothing to do
/// when the folder gave it them already, else a change that only some may
/// make. True when the new file has them.
bool KeepOwner(int file, const struct stat& old) {
  struct stat info {};
  if (::fstat(file, &info) != 0) return false;
  if (info.st_uid == old.st_uid && info.st_gid == old.st_gid) return true;
  return ::fchown(file, old.st_uid, old.st_gid) == 0;
}

/// Replaces the file at `place` by `edit` of its old text, under the
/// folder's lock; the problem for the user, or empty when done.
std::string UpdateAt(const Place& place, const FileKind& kind, const FileEdit& edit, Keeping keeping) {
  const FolderLock lock(place.folder.get());
  const std::string prefix = TemporaryPrefix(place.name);
  RemoveLeftOverTemporaries(place.folder.get(),
                            [&](std::string_view name) { return HasTail(name, prefix, "0123456789"); });
  OldFile old;
  if (std::string problem = ReadOld(place, kind, old); !problem.empty()) return problem;
  // A file that exists but may not be written stays as it is, even though
  // its folder would allow replacing it.
  if (old.text && ::faccessat(place.folder.get(), place.name.c_str(), W_OK, AT_EACCESS) != 0) {
    return place.shown + " may not be written";
  }
  if (old.text && keeping == Keeping::kEverything && old.info.st_nlink > 1) {
    return place.shown + " has " + std::to_string(old.info.st_nlink) +
           " names (hard links), which replacing it would part; it is left as it is";
  }
  const bool existed = old.text.has_value();
  const std::string text = edit(std::move(old.text));
  std::optional<TemporaryFile> temporary = CreateTemporaryBeside(place.folder.get(), place.name);
  if (!temporary) return "cannot write beside " + place.shown + ": " + std::strerror(errno);
  const bool owner_kept = !existed || KeepOwner(temporary->file.get(), old.info);
  std::string problem;
  if (!owner_kept && keeping == Keeping::kEverything) {
    problem = place.shown + " belongs to another user and would become yours; it is left as it is";
  } else if (!((!existed || ::fchmod(temporary->file.get(), old.info.st_mode & 07777) == 0) &&
               WriteAll(temporary->file.get(), text) && ::fsync(temporary->file.get()) == 0 &&
               temporary->file.Close() &&
               ::renameat(place.folder.get(), temporary->name.c_str(), place.folder.get(),
                          place.name.c_str()) == 0)) {
    problem = "cannot write " + place.shown + ": " + std::strerror(errno);
  }
  if (!problem.empty()) {
    ::unlinkat(place.folder.get(), temporary->name.c_str(), 0);
    return problem;
  }
  // Makes the finished rename survive a crash; failure here loses nothing.
  ::fsync(place.folder.get());
  return {};
}

/// `path` below `root`, made relative to it; none when it lies outside.
std::optional<std::filesystem::path> BelowRoot(const std::filesystem::path& path,
                                               const std::filesystem::path& root) {
  const std::filesystem::path relative = path.lexically_normal().lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..") return std::nullopt;
  return relative;
}

/// The folder `relative` below the folder open as `root`, opened so that no
/// step of the way (a link, "..") leaves `root`; -1 when it would.
int OpenFolderBeneath(int root, const std::filesystem::path& relative) {
  if (relative.empty() || relative == ".") return ::openat(root, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  open_how how{};
  how.flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
  return static_cast<int>(::syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how));
}

/// Where an update of `name` in `root` writes: `name` itself, or, through
/// links that stay below `root`, the file they lead to. A problem instead
/// when a link leads out or the path leads to no file.
std::string PlaceInFolder(const std::string& root_path, const std::string& name, Place& place) {
  FileDescriptor root(::open(root_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (root.get() < 0) return "the folder " + root_path + " does not exist";
  std::error_code error;
  const std::filesystem::path real_root = std::filesystem::canonical(root_path, error);
  if (error) return "the folder " + root_path + " cannot be resolved";
  std::filesystem::path relative = name;
  const std::string shown = (std::filesystem::path(root_path) / name).string();
  const std::string leads_out = shown + " is a link that leads out of " + root_path + "; nothing is written there";
  for (int hops = 0; hops < kMostLinks; ++hops) {
    FileDescriptor folder(OpenFolderBeneath(root.get(), relative.parent_path()));
    if (folder.get() < 0) {
      if (errno == ENOENT) return shown + " is a link into a folder that does not exist";
      return leads_out;
    }
    const std::string base = relative.filename().string();
    struct stat info {};
    if (::fstatat(folder.get(), base.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(info.st_mode)) {
      place = {std::move(folder), base, shown};  // a file, or none yet: what it is, the update checks
      return {};
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t length = ::readlinkat(folder.get(), base.c_str(), target.data(), target.size());
    if (length < 0) return shown + " cannot be read";
    target.resize(static_cast<size_t>(length));
    const std::filesystem::path next = target.starts_with('/')
                                           ? std::filesystem::path(target)
                                           : real_root / relative.parent_path() / target;
    const std::optional<std::filesystem::path> inside = BelowRoot(next, real_root);
    if (!inside) return leads_out;
    relative = *inside;
  }
  return shown + " leads through too many links";
}

}  // namespace

bool UpdateFileAtomically(const std::string& path, const FileKind& kind, const FileEdit& edit) {
  const std::string target = FollowSymlinks(path);
  Place place{FileDescriptor(::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
              NameOf(target), target};
  if (place.folder.get() < 0) return false;
  return UpdateAt(place, kind, edit, Keeping::kWhatItCan).empty();
}

std::string UpdateFileInFolder(const std::string& root, const std::string& name, const FileKind& kind,
                               const FileEdit& edit) {
  Place place;
  if (std::string problem = PlaceInFolder(root, name, place); !problem.empty()) return problem;
  return UpdateAt(place, kind, edit, Keeping::kEverything);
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
