#include "speller/vocabulary.h"

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "engine/text.h"
#include "engine/typed_case.h"
#include "engine/word_file.h"

namespace quenvar {

Vocabulary::Vocabulary(std::string_view text) {
  ForEachWordFileLine(text, [&](std::string_view line) {
    const std::string_view word = Trim(line);
    if (word == kTypedCaseLine) typed_case_only_ = true;
    if (word.empty() || word.front() == '#') return;
    std::vector<std::string>& forms = by_capitals_[UpperCase(word)];
    if (std::find(forms.begin(), forms.end(), word) != forms.end()) return;
    forms.emplace_back(word);
    ++size_;
  });
}

bool Vocabulary::Holds(std::string_view word, bool any_case, const Letters& letters) const {
  const auto found = by_capitals_.find(UpperCase(word));
  if (found == by_capitals_.end()) return false;
  if (any_case && !typed_case_only_) return true;
  return std::any_of(found->second.begin(), found->second.end(),
                     [&](const std::string& listed) { return IsTypedCaseOf(word, listed, letters); });
}

std::shared_ptr<const Vocabulary> SharedVocabulary(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) throw FileOpenError(path);
  // The same file unchanged: the same device and inode, size and time.
  using Key = std::tuple<dev_t, ino_t, off_t, time_t, long>;
  const Key key{info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
  static std::mutex mutex;
  static std::map<Key, std::weak_ptr<const Vocabulary>> loaded;
  const std::lock_guard lock(mutex);
  if (const auto found = loaded.find(key); found != loaded.end()) {
    if (auto vocabulary = found->second.lock()) return vocabulary;
  }
  auto vocabulary = std::make_shared<const Vocabulary>(ReadWholeFile(path, kVocabularyFile));
  std::erase_if(loaded, [](const auto& held) { return held.second.expired(); });
  loaded.insert_or_assign(key, vocabulary);
  return vocabulary;
}

}  // namespace quenvar
