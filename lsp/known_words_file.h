// A file of words the user accepts: the project's and the user's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "lsp/file_stamp.h"

namespace quenvar::lsp {

/// The project's word file name, at the workspace root.
inline constexpr char kProjectWordsName[] = ".quenvar-words";

/// The user's word file: $XDG_CONFIG_HOME/quenvar/words, else
/// ~/.config/quenvar/words; empty when no configuration folder is known.
std::string UserWordsPath();

/// The words of a word file's text, upper-cased: one a line, blanks around
/// it trimmed, empty lines and lines starting with '#' left out.
std::unordered_set<std::string> ParseWordsText(std::string_view text);

/// `old_text` (none for a new file) with `word` added as a last line unless
/// a line already holds it, ignoring case; every other line kept in order.
std::string WithWordAdded(const std::optional<std::string>& old_text, std::string_view word);

/// Adds `word` to the file at `path` in one atomic replacement, creating
/// the file and its folders when missing. False when it cannot be written.
bool AddWordToFile(const std::string& path, std::string_view word);

/// A word file read again whenever its time stamp or size changes, so that
/// an edit made outside the server counts at the next check.
class KnownWordsFile {
 public:
  /// Changes the file's path; an empty path holds no words.
  void SetPath(std::string path);
  const std::string& Path() const { return path_; }
  /// Re-reads the file if it changed since the last look; true if it did.
  bool Refresh();
  /// True when the file holds `upper_word` (upper-cased).
  bool Contains(const std::string& upper_word) const { return words_.contains(upper_word); }

 private:
  std::string path_;
  std::optional<FileStamp> stamp_;
  std::unordered_set<std::string> words_;
};

}  // namespace quenvar::lsp
