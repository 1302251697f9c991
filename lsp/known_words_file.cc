#include "lsp/known_words_file.h"

#include "engine/file_bytes.h"
#include "engine/text.h"
#include "settings/atomic_update.h"
#include "settings/settings_location.h"

namespace quenvar::lsp {

std::string UserWordsPath() {
  const std::string folder = UserConfigFolder();
  return folder.empty() ? std::string() : folder + "/quenvar/words";
}

std::unordered_set<std::string> ParseWordsText(std::string_view text) {
  std::unordered_set<std::string> words;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(at, end - at));
    if (!line.empty() && line.front() != '#') words.insert(UpperCase(line));
    at = end + 1;
  }
  return words;
}

std::string WithWordAdded(const std::optional<std::string>& old_text, std::string_view word) {
  std::string text = old_text.value_or("");
  if (ParseWordsText(text).contains(UpperCase(word))) return text;
  if (!text.empty() && text.back() != '\n') text += '\n';
  text += word;
  text += '\n';
  return text;
}

bool AddWordToFile(const std::string& path, std::string_view word) {
  if (path.empty() || !CreateFoldersFor(path)) return false;
  const std::string added(word);
  return UpdateFileAtomically(path, [&](std::optional<std::string> old_text) {
    return WithWordAdded(old_text, added);
  });
}

void KnownWordsFile::SetPath(std::string path) {
  if (path == path_) return;
  path_ = std::move(path);
  stamp_.reset();
  words_.clear();
}

bool KnownWordsFile::Refresh() {
  const auto stamp = StampOf(path_);
  if (stamp == stamp_ && (stamp || words_.empty())) return false;
  stamp_ = stamp;
  words_.clear();
  if (stamp) {
    try {
      words_ = ParseWordsText(ReadWholeFile(path_));
    } catch (const FileOpenError&) {
      // An unreadable file holds no words until it can be read again.
    }
  }
  return true;
}

}  // namespace quenvar::lsp
