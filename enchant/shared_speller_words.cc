#include "enchant/shared_speller_words.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <tuple>

#include "speller/index_cache.h"
#include "speller/shipped_files.h"
#include "enchant/unicode_letters.h"
#include "engine/file_bytes.h"

namespace quenvar {
namespace {

/// What makes two paths the same unchanged file.
using FileIdentity = std::tuple<dev_t, ino_t, off_t, time_t, long>;

FileIdentity IdentityOf(const std::string& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) throw FileOpenError(file);
  return {info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

QuenvarClass LoadThroughIndex(const std::string& words_file) {
  QuenvarClass dictionary;
  const std::string index_file = IndexCacheFile(words_file);
  if (index_file.empty()) {
    dictionary.LoadWords(words_file);
  } else {
    dictionary.LoadWords(words_file, index_file);
  }
  return dictionary;
}

}  // namespace

SpellerWords::SpellerWords(QuenvarClass loaded, RankingData ranking)
    : dictionary(std::move(loaded)), ranking_data(std::move(ranking)) {
  for (size_t index = 0; index < dictionary.WordCount(); ++index) {
    const std::string_view word = dictionary.Word(index);
    if (HasNonAscii(word)) beyond_ascii[FoldedKey(word)].push_back(static_cast<uint32_t>(index));
  }
}

std::shared_ptr<const SpellerWords> SharedSpellerWords(const std::string& words_file) {
  static std::mutex mutex;
  static std::map<FileIdentity, std::weak_ptr<const SpellerWords>> loaded;
  const std::lock_guard lock(mutex);
  const FileIdentity identity = IdentityOf(words_file);
  if (auto words = loaded[identity].lock()) return words;
  QuenvarClass dictionary = LoadThroughIndex(words_file);
  std::vector<std::string> warnings;
  RankingData ranking = ReadRankingData(dictionary, BesideFile(words_file, kFrequencyFileName),
                                        BesideFile(words_file, kNeverSuggestFileName), warnings);
  auto words = std::make_shared<const SpellerWords>(std::move(dictionary), std::move(ranking));
  loaded[identity] = words;
  std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });
  return words;
}

}  // namespace quenvar
