/*
 * Keeps a process-wide table from a file's stat identity to a weak pointer to its loaded words, so
 * callers naming the same unchanged file share one object. The table owns nothing: the words go
 * with their last holder. One mutex covers look-up, load and clean-up, so a second caller waits
 * for a running load instead of repeating it.
 */
#include "enchant/shared_speller_words.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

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

}  // namespace

WordReading ProviderReading() { return {&UnicodeLetters(), CaseRule::kTypedCases}; }

std::shared_ptr<const SpellerWords> SharedSpellerWords(const std::string& words_file) {
  static std::mutex mutex;
  static std::map<FileIdentity, std::weak_ptr<const SpellerWords>> loaded;
  const std::lock_guard lock(mutex);
  const FileIdentity identity = IdentityOf(words_file);
  // A new file gets an empty weak_ptr here, and a file whose last holder is gone has an expired
  // one; lock() gives null for both, which leads on to the load.
  if (auto words = loaded[identity].lock()) return words;
  std::vector<std::string> warnings;
  auto words = LoadSpellerWords({.words = words_file}, ProviderReading(), warnings);
  loaded[identity] = words;
  // A changed file has a new key, so its old entry would not be found again; the sweep keeps such
  // entries from piling up. The entry just stored stays because `words` still holds it.
  std::erase_if(loaded, [](const auto& entry) { return entry.second.expired(); });
  return words;
}

}  // namespace quenvar
