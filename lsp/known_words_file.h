// A file of words the user accepts: the project's and the user's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/file_bytes.h"
#include "lsp/file_notices.h"
#include "lsp/file_stamp.h"

namespace quenvar::lsp {

/// The project's word file name, at the workspace root.
inline constexpr char kProjectWordsName[] = ".quenvar-words";

/// A file of accepted words grows a word at a time, by hand or by the add
/// commands: 16 MiB holds a million long words.
inline constexpr FileKind kAcceptedWordsFile{"file of accepted words", 16 * kMebibyte};

/// The user's word file: $XDG_CONFIG_HOME/quenvar/words, else
/// ~/.config/quenvar/words; empty when no configuration folder is known.
std::string UserWordsPath();

/// The words of a word file's text, upper-cased: one a line, blanks around
/// it trimmed, empty lines and lines starting with '#' left out.
std::unordered_set<std::string> ParseWordsText(std::string_view text);

/// `old_text` (none for a new file) with `word` added as a last line unless
/// a line already holds it, ignoring case; every other line kept in order.
std::string WithWordAdded(const std::optional<std::string>& old_text, std::string_view word);

/// Adds `word` to the user's own word file at `path` in one atomic
/// replacement, creating the file and its folders when missing. Empty when
/// done, else why it could not be written.
std::string AddWordToFile(const std::string& path, std::string_view word);

/// Adds `word` to the project's word file in the workspace folder `root`, a
/// folder a stranger may have prepared: written as UpdateFileInFolder
/// writes, never through a link out of `root`, and never creating `root`.
/// Empty when done, else why it could not be written.
std::string AddWordToProject(const std::string& root, std::string_view word);

/// A word file read again whenever its time stamp or size changes, so that
/// an edit made outside the server counts at the next check.
class KnownWordsFile {
 public:
  /// Changes the file's path; an empty path holds no words.
  void SetPath(std::string path);
  const std::string& Path() const { return path_; }
  /// Re-reads the file if it changed since the last look; true if it did.
  /// A file that cannot be read holds no words, and Problem() says why
  /// until it is read again.
  bool Refresh();
  /// What the user is told while the file is there but cannot be used.
  const std::optional<Notice>& Problem() const { return problem_; }
  /// True when the file holds `upper_word` (upper-cased).
  bool Contains(const std::string& upper_word) const { return words_.contains(upper_word); }

 private:
  std::string path_;
  std::optional<FileStamp> stamp_;
  std::unordered_set<std::string> words_;
  std::optional<Notice> problem_;
};

}  // namespace quenvar::lsp
