// A word list as the speller loads it: through its kept index, with the
// ranking's data found beside it unless other files are named.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/quenvar.h"
#include "engine/ranking_data.h"

namespace quenvar {

/// The files a speller's words are loaded from.
struct WordFiles {
  std::string words;          ///< the word list
  bool keep_index = true;     ///< read and keep its built index in the cache folder
  bool ranked = true;         ///< read the ranking's data too
  std::string frequencies;    ///< empty: kFrequencyFileName beside the word list
  std::string never_suggest;  ///< empty: kNeverSuggestFileName beside the word list
};

/// A loaded word list with the ranking's data for its entries. Never
/// changes once built, so any number of threads may read it.
struct SpellerWords {
  QuenvarClass dictionary;
  RankingData ranking_data;  ///< a part left empty ranks without it
};

/// The words `files` name. Throws FileOpenError when the word list cannot
/// be read; a ranking file that is missing or damaged is no failure: a line
/// in `warnings` says so, and suggestions are ranked without it.
std::shared_ptr<const SpellerWords> LoadSpellerWords(const WordFiles& files,
                                                     std::vector<std::string>& warnings);

}  // namespace quenvar
