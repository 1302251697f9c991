// A built dictionary kept in a file, so that the next load of the same word
// list reads its arrays instead of building them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/file_descriptor.h"
#include "engine/huge_page_allocator.h"

namespace quenvar {

/// What an index file must have been built from to be used: this layout of
/// the arrays and this very word list. The file is trusted for nothing
/// else: every array's length is checked against what the reader expects,
/// and a checksum over every byte guards the values.
struct IndexFileKey {
  uint64_t layout = 0;  ///< changes whenever the arrays' layout changes
  uint64_t list_bytes = 0;
  uint64_t list_hash = 0;

  /// The key of arrays laid out as `layout` says, built from the word list
  /// whose whole text is `list`.
  static IndexFileKey Of(uint64_t layout, std::string_view list);
};

/// A fast 64-bit hash of `bytes` (XXH3).
uint64_t HashBytes(std::span<const char> bytes, uint64_t seed = 0);

/// Writes the arrays of an index file, each with its length, to a
/// temporary file beside `path` that Commit renames into place, so that a
/// reader never sees half a file. Failures only make Commit return false:
/// an index file is worth keeping, never worth failing a load for.
class IndexFileWriter {
 public:
  IndexFileWriter(const std::string& path, const IndexFileKey& key);
  ~IndexFileWriter();
  IndexFileWriter(const IndexFileWriter&) = delete;
  IndexFileWriter& operator=(const IndexFileWriter&) = delete;

  /// Adds an array (any contiguous range of plain values) and its length.
  template <class Items>
  void Add(const Items& items) {
    const std::span whole(items);
    static_assert(std::is_trivially_copyable_v<typename decltype(whole)::value_type>);
    AddBytes(whole.size(), {reinterpret_cast<const char*>(whole.data()), whole.size_bytes()});
  }

  /// Ends the file with its checksum and moves it to `path`.
  bool Commit();

 private:
  void AddBytes(uint64_t count, std::span<const char> bytes);
  void Write(std::span<const char> bytes);

  std::string path_;
  std::string temporary_;
  FileDescriptor file_;
  uint64_t checksum_ = 0;
  bool good_ = true;
};

/// Reads the arrays of an index file in the order they were added. Any
/// mismatch (another list, another layout, a length other than expected, a
/// short file, a wrong checksum) makes every later call fail, and the
/// caller builds the dictionary instead.
class IndexFileReader {
 public:
  IndexFileReader(const std::string& path, const IndexFileKey& key);

  /// Fills `items` with the next array, which must hold `count` items.
  template <class T>
  bool Read(BigVector<T>& items, uint64_t count) {
    if (ReadUpTo(items, count) && items.size() == count) return true;
    return good_ = false;
  }

  /// Fills `items` with the next array, of at most `most` items.
  template <class T>
  bool ReadUpTo(BigVector<T>& items, uint64_t most) {
    static_assert(std::is_trivially_copyable_v<T>);
    uint64_t count = 0;
    if (!ReadCount(count) || count > most || count > remaining_ / sizeof(T)) return good_ = false;
    items.resize(count);
    return ReadBytes({reinterpret_cast<char*>(items.data()), count * sizeof(T)});
  }

  /// True when everything read so far was sound, the checksum matches and
  /// nothing follows it.
  bool Finish();

 private:
  bool ReadCount(uint64_t& count);
  bool ReadBytes(std::span<char> bytes);

  FileDescriptor file_;
  uint64_t remaining_ = 0;
  uint64_t checksum_ = 0;
  bool good_ = true;
};

}  // namespace quenvar
