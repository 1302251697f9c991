// Files of misspelling/correction pairs: one "misspelling<TAB>correct" a line.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/file_bytes.h"

namespace quenvar {

/// Pairs files are held whole while they are evaluated: the largest lists
/// of misspellings in use hold some millions of pairs, well under 256 MiB.
inline constexpr FileKind kPairsFile{"pairs file", 256 * kMebibyte};

/// A place in the pairs files, for messages.
struct LineRef {
  std::string file;
  size_t line = 0;

  std::string ToString() const { return file + ":" + std::to_string(line); }
};

/// A misspelling and the word it stands for, each trimmed.
struct WordPair {
  std::string misspelling;
  std::string correct;
  LineRef where;
};

/// Everything read from the pairs files, in file and line order.
struct PairsRead {
  std::vector<WordPair> pairs;
  std::vector<LineRef> malformed;  ///< lines that hold text but no pair
};

/// A pairs file that cannot be read; the message names it.
class PairsFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The pair on `line`: exactly one TAB, no NUL, and text on both sides of
/// it once the bytes 0 to 32 are trimmed off. None otherwise.
std::optional<WordPair> ParsePairLine(std::string_view line);

/// Reads the pairs of each file in turn. Lines end as in the word file, but
/// a NUL ends only its own line, which it makes malformed; blank lines are
/// passed over. Throws PairsFileError naming a file that
/// cannot be read.
PairsRead ReadPairFiles(const std::vector<std::string>& files);

}  // namespace quenvar
