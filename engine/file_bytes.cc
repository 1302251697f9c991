#include "engine/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "engine/file_descriptor.h"

namespace quenvar {

FileOpenError::FileOpenError(const std::string& file_name)
    : std::runtime_error("Cannot open file " + file_name) {}

BigVector<char> ReadFileBytes(const std::string& file_name) {
  FileDescriptor file(::open(file_name.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 ||
      S_ISDIR(info.st_mode)) {
    throw FileOpenError(file_name);
  }
  // Read straight into the result, with one byte of room so that the read
  // that meets the end needs no growth; a file that grows or is no regular
  // file is read on to its end all the same.
  BigVector<char> data(S_ISREG(info.st_mode) ? static_cast<size_t>(info.st_size) + 1 : 0);
  size_t filled = 0;
  for (;;) {
    if (filled == data.size()) data.resize(std::max<size_t>(data.size() * 2, 1 << 16));
    const ssize_t got = ::read(file.get(), data.data() + filled, data.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileOpenError(file_name);
    }
    filled += static_cast<size_t>(got);
  }
  data.resize(filled);
  return data;
}

std::string ReadWholeFile(const std::string& file_name) {
  const BigVector<char> bytes = ReadFileBytes(file_name);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace quenvar
