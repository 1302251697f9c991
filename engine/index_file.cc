#include "engine/index_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/file_bytes.h"

// Compiled in, so that the program needs no xxHash library at run time.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace quenvar {
namespace {

/// Read in the machine's byte order, so that a file from a machine of the
/// other order never matches.
constexpr uint64_t kMagic = 0x5856'4E45'5551'0001;  // "\1\0QUENVX" on little-endian machines

}  // namespace

uint64_t HashBytes(std::span<const char> bytes, uint64_t seed) {
  return XXH3_64bits_withSeed(bytes.data(), bytes.size(), seed);
}

IndexFileKey IndexFileKey::Of(uint64_t layout, std::string_view list) {
  return {layout, list.size(), HashBytes(list)};
}

namespace {

std::array<uint64_t, 4> HeaderOf(const IndexFileKey& key) {
  return {kMagic, key.layout, key.list_bytes, key.list_hash};
}

std::span<const char> BytesOf(const auto& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

/// Creates a file named `pattern` with its XXXXXX made unique, which it
/// writes back; on failure the pattern is cleared and -1 returned.
int CreateTemporary(std::string& pattern) {
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  pattern = fd < 0 ? std::string() : std::string(name.data());
  return fd;
}

}  // namespace

IndexFileWriter::IndexFileWriter(const std::string& path, const IndexFileKey& key)
    : path_(path), temporary_(path + ".XXXXXX"), file_(CreateTemporary(temporary_)) {
  good_ = file_.get() >= 0;
  Write(BytesOf(HeaderOf(key)));
}

IndexFileWriter::~IndexFileWriter() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void IndexFileWriter::AddBytes(uint64_t count, std::span<const char> bytes) {
  Write(BytesOf(count));
  Write(bytes);
}

void IndexFileWriter::Write(std::span<const char> bytes) {
  checksum_ = HashBytes(bytes, checksum_);
  while (good_ && !bytes.empty()) {
    const ssize_t wrote = ::write(file_.get(), bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      good_ = false;
      break;
    }
    bytes = bytes.subspan(static_cast<size_t>(wrote));
  }
}

bool IndexFileWriter::Commit() {
  if (!good_) return false;
  const uint64_t checksum = checksum_;
  Write(BytesOf(checksum));
  good_ = file_.Close() && good_;
  if (!good_ || std::rename(temporary_.c_str(), path_.c_str()) != 0) return false;
  temporary_.clear();
  return true;
}

IndexFileReader::IndexFileReader(const std::string& path, const IndexFileKey& key) {
  try {
    OpenedFile opened = OpenForReading(path, kIndexFile);
    file_ = std::move(opened.descriptor);
    remaining_ = opened.size;
  } catch (const FileOpenError&) {
    good_ = false;  // missing, or no file one could trust: the list is built instead
    return;
  }
  std::array<uint64_t, 4> header{};
  good_ = ReadBytes({reinterpret_cast<char*>(header.data()), sizeof header}) &&
          header == HeaderOf(key);
}

bool IndexFileReader::ReadCount(uint64_t& count) {
  return good_ && ReadBytes({reinterpret_cast<char*>(&count), sizeof count});
}

bool IndexFileReader::ReadBytes(std::span<char> bytes) {
  if (!good_ || bytes.size() > remaining_) return good_ = false;
  const std::span<const char> whole = bytes;
  while (!bytes.empty()) {
    const ssize_t got = ::read(file_.get(), bytes.data(), bytes.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return good_ = false;
    bytes = bytes.subspan(static_cast<size_t>(got));
  }
  remaining_ -= whole.size();
  checksum_ = HashBytes(whole, checksum_);
  return true;
}

bool IndexFileReader::Finish() {
  const uint64_t expected = checksum_;
  uint64_t stored = 0;
  return ReadBytes({reinterpret_cast<char*>(&stored), sizeof stored}) && stored == expected &&
         remaining_ == 0;
}

}  // namespace quenvar
