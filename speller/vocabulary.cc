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

namespace {

char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

/// Orders words by their capitals of A to Z, other bytes as they are.
bool BeforeInCapitals(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return AsciiUpper(x) < AsciiUpper(y); });
}

}  // namespace

Vocabulary::Vocabulary(std::string_view text) {
  ForEachWordFileLine(text, [&](std::string_view line) {
    const std::string_view word = Trim(line);
    if (word == kTypedCaseLine) typed_case_only_ = true;
    if (word.empty() || word.front() == '#') return;
    words_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(word.size())});
    text_.append(word);
  });
  std::sort(words_.begin(), words_.end(), [&](Place a, Place b) {
    const std::string_view x = WordAt(a);
    const std::string_view y = WordAt(b);
    return BeforeInCapitals(x, y) || (!BeforeInCapitals(y, x) && x < y);
  });
  words_.erase(std::unique(words_.begin(), words_.end(), [&](Place a, Place b) { return WordAt(a) == WordAt(b); }),
               words_.end());
}

bool Vocabulary::Holds(std::string_view word, bool any_case, const Letters& letters) const {
  const auto first = std::lower_bound(words_.begin(), words_.end(), word,
                                      [&](Place place, std::string_view key) { return BeforeInCapitals(WordAt(place), key); });
  for (auto at = first; at != words_.end() && !BeforeInCapitals(word, WordAt(*at)); ++at) {
    if ((any_case && !typed_case_only_) || IsTypedCaseOf(word, WordAt(*at), letters)) return true;
  }
  return false;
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
