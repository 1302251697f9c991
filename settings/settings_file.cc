#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <random>

#include "engine/word_file.h"
#include "settings/ini_text.h"
#include "settings/integer_text.h"

namespace quenvar {
namespace {

constexpr const char kWeightsSection[] = "Weights";
// A value counts up to its first 2047 characters, as it has since the first
// settings file was written, so a file keeps meaning the same weights from
// one version to the next; no weight needs more than eleven.
constexpr size_t kMaxValueLength = 2047;

/// The text of the file at `path`; none when it does not exist. Throws
/// FileOpenError when it exists but cannot be read.
std::optional<std::string> ReadIfExists(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) return std::nullopt;
  return ReadWholeFile(path);
}

/// The file at `path` as INI text; empty when it is missing or unreadable.
IniText LoadForReading(const std::string& path) {
  try {
    if (auto text = ReadIfExists(path)) return IniText(std::move(*text));
  } catch (const FileOpenError&) {
    // An unreadable file reads as an empty one.
  }
  return IniText("");
}

int32_t ReadFrom(const IniText& ini, std::string_view section, std::string_view key,
                 int32_t fallback) {
  const std::optional<std::string_view> value = ini.Find(section, key);
  if (!value) return fallback;
  return ParseIntegerText(value->substr(0, kMaxValueLength)).value_or(fallback);
}

/// The new text of the settings file: `old_text` with the eleven weights set
/// and every other line as it was.
std::string UpdatedText(std::optional<std::string> old_text, const WeightSet& weights) {
  IniText ini(old_text ? std::move(*old_text) : std::string());
  for (const WeightField& field : kWeightFields) {
    ini.Set(kWeightsSection, field.name, IntToStr(weights.*field.member));
  }
  return ini.Text();
}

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

/// Closes a file descriptor on every path out.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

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

/// The permission bits of an existing file, or none for a new one. False
/// when the file exists but may not be written: a read-only settings file
/// stays as it is, even though its folder would allow replacing it.
bool ExistingMode(const std::string& target, std::optional<mode_t>& mode) {
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0) return errno == ENOENT;
  if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return false;
  mode = info.st_mode & 07777;
  return true;
}

/// Creates `folder` and any folder above it that is missing, each readable
/// by the user alone, as configuration folders are. True when it exists.
bool CreateMissingFolders(const std::string& folder) {
  for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
    const std::string prefix = folder.substr(0, end);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (end == std::string::npos) break;
  }
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool TryWriteWeights(const std::string& path, const WeightSet& weights) {
  const std::string target = FollowSymlinks(path);
  std::optional<mode_t> mode;
  if (!ExistingMode(target, mode)) return false;
  std::optional<std::string> old_text;
  try {
    old_text = ReadIfExists(target);
  } catch (const FileOpenError&) {
    return false;  // dropping contents we could not read would lose them
  }
  return ReplaceFile(target, UpdatedText(std::move(old_text), weights), mode);
}

}  // namespace

SettingsWriteError::SettingsWriteError(const std::string& path)
    : std::runtime_error("Unable to write to " + path) {}

SettingsFile::SettingsFile(std::string path, MissingFolders missing)
    : path_(std::move(path)), missing_folders_(missing) {}

int32_t SettingsFile::ReadInteger(std::string_view section, std::string_view key,
                                  int32_t fallback) const {
  try {
    return ReadFrom(LoadForReading(path_), section, key, fallback);
  } catch (...) {
    return fallback;  // a settings file never stops the program from reading
  }
}

void SettingsFile::ReadWeights(WeightSet& weights) const {
  try {
    const IniText ini = LoadForReading(path_);
    for (const WeightField& field : kWeightFields) {
      int32_t& weight = weights.*field.member;
      weight = ReadFrom(ini, kWeightsSection, field.name, weight);
    }
  } catch (...) {
    // Keep what was read so far; every other weight keeps its value.
  }
}

void SettingsFile::WriteWeights(const WeightSet& weights) const {
  bool written = false;
  try {
    written = (missing_folders_ == MissingFolders::kFail ||
               CreateMissingFolders(DirectoryOf(path_))) &&
              TryWriteWeights(path_, weights);
  } catch (...) {
    written = false;  // e.g. out of memory: the old file was not touched
  }
  if (!written) throw SettingsWriteError(path_);
}

}  // namespace quenvar
