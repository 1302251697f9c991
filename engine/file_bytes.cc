#include "engine/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace quenvar {
namespace {

/// What a file that is no regular one is, for the message that refuses it.
const char* WhatItIs(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  return "a device";
}

std::string TooLarge(const FileKind& kind) {
  return "it holds more than " + std::to_string(kind.max_bytes / kMebibyte) + " MiB, the most a " +
         kind.name + " may hold";
}

bool IsStream(mode_t mode) { return S_ISFIFO(mode) || S_ISCHR(mode); }

}  // namespace

FileOpenError::FileOpenError(const std::string& file_name)
    : std::runtime_error("Cannot open file " + file_name), file_(file_name) {}

FileOpenError::FileOpenError(const std::string& file_name, const std::string& reason)
    : std::runtime_error("Cannot open file " + file_name + ": " + reason),
      file_(file_name),
      reason_(reason) {}

OpenedFile OpenForReading(const std::string& file_name, const FileKind& kind,
                          NonRegular non_regular) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer that may
  // never come; with it, the open returns at once and fstat tells what it is.
  const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY |
                    (non_regular == NonRegular::kRefuse ? O_NONBLOCK : 0);
  return CheckOpenedFile(FileDescriptor(::open(file_name.c_str(), flags)), file_name, kind, non_regular);
}

OpenedFile CheckOpenedFile(FileDescriptor descriptor, const std::string& file_name, const FileKind& kind,
                           NonRegular non_regular) {
  OpenedFile opened{std::move(descriptor)};
  if (opened.descriptor.get() < 0) throw FileOpenError(file_name);
  struct stat info {};
  if (::fstat(opened.descriptor.get(), &info) != 0) {
    throw FileOpenError(file_name, std::strerror(errno));
  }
  if (S_ISREG(info.st_mode)) {
    opened.regular = true;
    opened.size = static_cast<uint64_t>(info.st_size);
    if (opened.size > kind.max_bytes) throw FileOpenError(file_name, TooLarge(kind));
    return opened;
  }
  if (non_regular == NonRegular::kStream && IsStream(info.st_mode)) return opened;
  throw FileOpenError(file_name, std::string("it is ") + WhatItIs(info.st_mode) +
                                     ", not a regular file");
}

BigVector<char> ReadFileBytes(const std::string& file_name, const FileKind& kind,
                              NonRegular non_regular) {
  return ReadOpenedFile(OpenForReading(file_name, kind, non_regular), file_name, kind);
}

BigVector<char> ReadOpenedFile(const OpenedFile& file, const std::string& file_name, const FileKind& kind) {
  // Read straight into the result, with one byte of room so that the read
  // that meets the end needs no growth. A file that grows while it is read,
  // or a stream, is read on to its end, but never past the kind's limit.
  const uint64_t most = kind.max_bytes == UINT64_MAX ? kind.max_bytes : kind.max_bytes + 1;
  BigVector<char> data(file.regular ? static_cast<size_t>(file.size) + 1 : size_t{1} << 16);
  size_t filled = 0;
  for (;;) {
    if (filled == data.size()) {
      data.resize(static_cast<size_t>(std::min<uint64_t>(std::max<size_t>(data.size() * 2, 1 << 16), most)));
    }
    const ssize_t got = ::read(file.descriptor.get(), data.data() + filled, data.size() - filled);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileOpenError(file_name, std::string("reading failed: ") + std::strerror(errno));
    }
    filled += static_cast<size_t>(got);
    if (filled > kind.max_bytes) throw FileOpenError(file_name, TooLarge(kind));
  }
  data.resize(filled);
  return data;
}

std::string ReadWholeFile(const std::string& file_name, const FileKind& kind,
                          NonRegular non_regular) {
  const BigVector<char> bytes = ReadFileBytes(file_name, kind, non_regular);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace quenvar
