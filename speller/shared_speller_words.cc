#include "speller/shared_speller_words.h"

#include <sys/stat.h>

#include <tuple>

#include "engine/file_bytes.h"
#include "speller/shared_loads.h"

namespace quenvar {
namespace {

/// What makes two loads the same: the same unchanged list file, the same
/// files beside it, read the same way.
using LoadKey = std::tuple<FileIdentity, bool, bool, std::string, std::string, bool, std::string, const Letters*,
                           CaseRule>;

/// One load's words with the warnings it gave, which every holder hears.
struct Loaded {
  std::shared_ptr<const SpellerWords> words;
  std::vector<std::string> warnings;
};

}  // namespace

std::shared_ptr<const SpellerWords> SharedSpellerWords(const WordFiles& files, const WordReading& reading,
                                                       std::vector<std::string>& warnings) {
  struct stat info {};
  if (::stat(files.words.c_str(), &info) != 0) throw FileOpenError(files.words);
  if (!S_ISREG(info.st_mode)) return LoadSpellerWords(files, reading, warnings);
  const LoadKey key{IdentityOf(info),   files.keep_index,   files.ranked,        files.frequencies,
                    files.never_suggest, files.with_context, files.context_model, reading.letters,
                    reading.case_rule};
  static SharedLoads<LoadKey, Loaded> loads;
  const std::shared_ptr<const Loaded> loaded = loads.Get(key, [&] {
    Loaded load;
    load.words = LoadSpellerWords(files, reading, load.warnings);
    return std::make_shared<const Loaded>(std::move(load));
  });
  warnings.insert(warnings.end(), loaded->warnings.begin(), loaded->warnings.end());
  // The words hold their load, so it is shared for as long as they are held.
  return std::shared_ptr<const SpellerWords>(loaded, loaded->words.get());
}

}  // namespace quenvar
