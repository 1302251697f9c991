#include "speller/shared_speller_words.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <tuple>

#include "engine/file_bytes.h"

namespace quenvar {
namespace {

/// What makes two loads the same: the same unchanged list file, the same
/// files beside it, read the same way.
using LoadKey = std::tuple<dev_t, ino_t, off_t, time_t, long, bool, bool, std::string, std::string, bool,
                           std::string, const Letters*, CaseRule>;

struct Loaded {
  std::weak_ptr<const SpellerWords> words;
  std::vector<std::string> warnings;
};

}  // namespace

std::shared_ptr<const SpellerWords> SharedSpellerWords(const WordFiles& files, const WordReading& reading,
                                                       std::vector<std::string>& warnings) {
  struct stat info {};
  if (::stat(files.words.c_str(), &info) != 0) throw FileOpenError(files.words);
  if (!S_ISREG(info.st_mode)) return LoadSpellerWords(files, reading, warnings);
  const LoadKey key{info.st_dev,       info.st_ino,        info.st_size,        info.st_mtim.tv_sec,
                    info.st_mtim.tv_nsec, files.keep_index, files.ranked,        files.frequencies,
                    files.never_suggest, files.with_context, files.context_model, reading.letters,
                    reading.case_rule};
  static std::mutex mutex;
  static std::map<LoadKey, Loaded> loaded;
  const std::lock_guard lock(mutex);
  const auto found = loaded.find(key);
  if (found != loaded.end()) {
    if (auto words = found->second.words.lock()) {
      warnings.insert(warnings.end(), found->second.warnings.begin(), found->second.warnings.end());
      return words;
    }
  }
  std::vector<std::string> load_warnings;
  auto words = LoadSpellerWords(files, reading, load_warnings);
  std::erase_if(loaded, [](const auto& held) { return held.second.words.expired(); });
  loaded.insert_or_assign(key, Loaded{words, load_warnings});
  warnings.insert(warnings.end(), load_warnings.begin(), load_warnings.end());
  return words;
}

}  // namespace quenvar
