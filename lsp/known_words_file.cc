/*
 * Adds accepted words to text files and keeps one such file's words in memory for lookup. Both
 * ways of adding hand WithWordAdded to an updater as a function from old text to new, so the
 * user's file and the project's follow the same rules. KnownWordsFile compares file stamps to
 * decide when to read again. After SetPath, call Refresh before relying on Contains, since the
 * words are empty until then.
 */
#include "lsp/known_words_file.h"

#include "engine/file_bytes.h"
#include "engine/text.h"
#include "engine/word_file.h"
#include "lsp/line_break.h"
#include "settings/atomic_update.h"
#include "settings/settings_location.h"

namespace quenvar::lsp {

std::string UserWordsPath() {
  const std::string folder = UserConfigFolder();
  return folder.empty() ? std::string() : folder + "/quenvar/words";
}

std::unordered_set<std::string> ParseWordsText(std::string_view text) {
  std::unordered_set<std::string> words;
  ForEachListedWord(text, [&](std::string_view word) { words.insert(UpperCase(word)); });
  return words;
}

namespace {

/// The line end a file already uses, so that an added line matches it: the
/// first one in `text`, or LF for a file without any.
std::string_view LineEndOf(std::string_view text) {
  // The first break decides for a mixed file: "a\r\nb\nc" gets CRLF.
  const LineBreak first = NextLineBreak(text, 0);
  if (first.length == 2) return "\r\n";
  return first.length == 1 && text[first.at] == '\r' ? "\r" : "\n";
}

}  // namespace

std::string WithWordAdded(const std::optional<std::string>& old_text, std::string_view word) {
  std::string text = old_text.value_or("");
  // Both sides are upper-cased, so "Smple" finds "SMPLE"; a commented "#smple" does not count as
  // held.
  if (ParseWordsText(text).contains(UpperCase(word))) return text;
  const std::string_view line_end = LineEndOf(text);
  // Without this, adding "smple" after an unfinished last line "alpha" would give "alphasmple".
  if (!text.empty() && !IsLineBreakByte(text.back())) text += line_end;
  text += word;
  text += line_end;
  return text;
}

std::string AddWordToFile(const std::string& path, std::string_view word) {
  if (path.empty() || !CreateFoldersFor(path)) return "Cannot create the folder of " + path;
  const bool added = UpdateFileAtomically(path, kAcceptedWordsFile, [&](std::optional<std::string> old_text) {
    return WithWordAdded(old_text, word);
  });
  return added ? std::string() : "Cannot write " + path;
}

std::string AddWordToProject(const std::string& root, std::string_view word) {
  if (root.empty()) return "There is no workspace folder to keep project words in";
  return UpdateFileInFolder(root, kProjectWordsName, kAcceptedWordsFile,
                            [&](std::optional<std::string> old_text) { return WithWordAdded(old_text, word); });
}

void KnownWordsFile::SetPath(std::string path) {
  if (path == path_) return;
  path_ = std::move(path);
  // With no stamp kept, the next Refresh reads an existing new file even if its stamp equals the
  // old file's.
  stamp_.reset();
  words_.clear();
}

bool KnownWordsFile::Refresh() {
  const auto stamp = StampOf(path_);
  // Two empty stamps are equal too, so a file that stays missing counts as unchanged.
  if (stamp == stamp_ && (stamp || words_.empty())) return false;
  // Stored before the read, so a failed read is not repeated until the stamp changes.
  stamp_ = stamp;
  words_.clear();
  problem_.reset();
  if (stamp) {
    try {
      words_ = ParseWordsText(ReadWholeFile(path_, kAcceptedWordsFile));
    } catch (const std::exception& error) {
      // Out of memory included: the file holds no words until it can be read.
      words_.clear();
      problem_ = AcceptedWordsNotice(FileProblem("Quenvar's word file", path_, error));
    }
  }
  return true;
}

}  // namespace quenvar::lsp
