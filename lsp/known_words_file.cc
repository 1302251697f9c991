#include "lsp/known_words_file.h"

#include <sys/stat.h>

#include "engine/file_bytes.h"
#include "engine/text.h"
#include "engine/word_file.h"
#include "lsp/file_problem.h"
#include "settings/atomic_update.h"
#include "settings/settings_location.h"

namespace quenvar::lsp {
namespace {

std::optional<std::pair<std::timespec, long long>> StampOf(const std::string& path) {
  struct stat status {};
  if (path.empty() || stat(path.c_str(), &status) != 0) return std::nullopt;
  return std::make_pair(status.st_mtim, static_cast<long long>(status.st_size));
}

bool SameStamp(const std::optional<std::pair<std::timespec, long long>>& a,
               const std::optional<std::pair<std::timespec, long long>>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->first.tv_sec == b->first.tv_sec && a->first.tv_nsec == b->first.tv_nsec && a->second == b->second;
}

}  // namespace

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
  const size_t end = text.find_first_of("\r\n");
  if (end == std::string_view::npos || text[end] == '\n') return "\n";
  return end + 1 < text.size() && text[end + 1] == '\n' ? "\r\n" : "\r";
}

}  // namespace

std::string WithWordAdded(const std::optional<std::string>& old_text, std::string_view word) {
  std::string text = old_text.value_or("");
  if (ParseWordsText(text).contains(UpperCase(word))) return text;
  const std::string_view line_end = LineEndOf(text);
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += line_end;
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
  stamp_.reset();
  words_.clear();
}

bool KnownWordsFile::Refresh(std::vector<std::string>& problems) {
  const auto stamp = StampOf(path_);
  if (SameStamp(stamp, stamp_) && (stamp || words_.empty())) return false;
  stamp_ = stamp;
  words_.clear();
  if (stamp) {
    try {
      words_ = ParseWordsText(ReadWholeFile(path_, kAcceptedWordsFile));
    } catch (const std::exception& error) {
      // Out of memory included: the file holds no words until it can be read.
      words_.clear();
      problems.push_back(FileProblem(path_, error, "its words are not accepted until it is a file of one word a line"));
    }
  }
  return true;
}

}  // namespace quenvar::lsp
