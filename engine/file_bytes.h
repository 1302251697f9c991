// Reading a file from a path given or found: the one way every reader opens
// one (word lists and the files beside them, indexes, settings, pairs files,
// the language server's project files, the tool's inputs).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/file_descriptor.h"
#include "engine/huge_page_allocator.h"

namespace quenvar {

/// A file that could not be opened or read. Its message is "Cannot open file
/// NAME" when the system would not open it (missing, not allowed), and "Cannot
/// open file NAME: REASON" when it was refused or failed once open.
class FileOpenError : public std::runtime_error {
 public:
  explicit FileOpenError(const std::string& file_name);
  FileOpenError(const std::string& file_name, const std::string& reason);

  const std::string& file() const { return file_; }
  /// Why it was refused or failed once open; empty when it would not open.
  const std::string& reason() const { return reason_; }
  /// ": REASON", or nothing when there is none, for a caller's own message.
  std::string ReasonSuffix() const { return reason_.empty() ? std::string() : ": " + reason_; }

 private:
  std::string file_;
  std::string reason_;
};

/// What a file is read as: its name in messages, and the most bytes it may
/// hold, so that a hostile or mistaken file (a device, a huge sparse file)
/// is refused with a message instead of eating memory.
struct FileKind {
  const char* name;
  uint64_t max_bytes;
};

inline constexpr uint64_t kMebibyte = uint64_t{1} << 20;
/// Word lists: the shipped one is 0.7 MB, the largest lists in use some tens.
inline constexpr FileKind kWordListFile{"word list", 100 * kMebibyte};
/// A frequency file has one short line per entry of its list.
inline constexpr FileKind kFrequencyFile{"frequency file", 100 * kMebibyte};
/// A never-suggest list is a word list.
inline constexpr FileKind kNeverSuggestFile{"never-suggest list", 100 * kMebibyte};
/// An index file is some 16 times the list it was built from.
inline constexpr FileKind kIndexFile{"index file", 2048 * kMebibyte};
/// Text read as a stream, never held whole: no limit.
inline constexpr FileKind kStreamedInput{"input file", UINT64_MAX};

/// What a path may name besides a regular file.
enum class NonRegular {
  /// Refused with a message; opening never blocks, so a named pipe or a
  /// device found where a file was expected cannot hold the program up.
  kRefuse,
  /// A named pipe or a character device is read as a stream, as a path the
  /// user typed may be (`--words <(sort words.txt)`); opening waits for a
  /// pipe's writer, as `cat` does.
  kStream,
};

/// A file open for reading, with its size when it is a regular one.
struct OpenedFile {
  FileDescriptor descriptor;
  bool regular = false;
  uint64_t size = 0;  ///< of a regular file, when it was opened
};

/// Opens `file_name` once for reading as a `kind`: a regular file no larger
/// than the kind allows, or a stream where `non_regular` accepts one. Throws
/// FileOpenError naming the file and the reason.
OpenedFile OpenForReading(const std::string& file_name, const FileKind& kind,
                          NonRegular non_regular = NonRegular::kRefuse);

/// The checks of OpenForReading on a descriptor opened by the caller (say
/// relative to a folder it holds open, without following a link), which
/// opened it with O_NONBLOCK unless streams are taken.
OpenedFile CheckOpenedFile(FileDescriptor descriptor, const std::string& file_name, const FileKind& kind,
                           NonRegular non_regular = NonRegular::kRefuse);

/// The rest of `file` in one block, read in one pass; a stream that passes
/// the kind's limit is refused as a larger file is.
BigVector<char> ReadOpenedFile(const OpenedFile& file, const std::string& file_name, const FileKind& kind);

/// The whole file in one block: ReadOpenedFile after OpenForReading.
BigVector<char> ReadFileBytes(const std::string& file_name, const FileKind& kind,
                              NonRegular non_regular = NonRegular::kRefuse);

/// ReadFileBytes as a string.
std::string ReadWholeFile(const std::string& file_name, const FileKind& kind,
                          NonRegular non_regular = NonRegular::kRefuse);

}  // namespace quenvar
