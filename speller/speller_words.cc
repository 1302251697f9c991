#include "speller/speller_words.h"

#include "speller/index_cache.h"
#include "speller/shipped_files.h"

namespace quenvar {
namespace {

/// `named`, or the file `name` beside the word list.
std::string DataFile(const std::string& named, const std::string& words, const char* name) {
  return named.empty() ? BesideFile(words, name) : named;
}

}  // namespace

std::shared_ptr<const SpellerWords> LoadSpellerWords(const WordFiles& files,
                                                     std::vector<std::string>& warnings) {
  auto words = std::make_shared<SpellerWords>();
  words->dictionary.LoadWords(files.words, files.keep_index ? IndexCacheFile(files.words) : std::string());
  if (files.ranked) {
    words->ranking_data =
        ReadRankingData(words->dictionary, DataFile(files.frequencies, files.words, kFrequencyFileName),
                        DataFile(files.never_suggest, files.words, kNeverSuggestFileName), warnings);
  }
  return words;
}

}  // namespace quenvar
