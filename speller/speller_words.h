// A word list as the speller loads it: through its kept index, with the
// ranking's data found beside it unless other files are named, read the
// way a front end reads letters.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/context_model.h"
#include "engine/file_bytes.h"
#include "engine/letters.h"
#include "engine/quenvar.h"
#include "engine/ranking_data.h"

namespace quenvar {

/// In which letter cases an entry of the list is right.
enum class CaseRule {
  kAnyCase,     ///< in any case of A to Z, as the list's own look-up matches
  kTypedCases,  ///< as listed, with its first letter raised, or in capitals: "Paris", "PARIS", not "paris"
};

/// How a front end reads the words it asks about.
struct WordReading {
  const Letters* letters = &AsciiLetters();
  CaseRule case_rule = CaseRule::kAnyCase;
};

/// The files a speller's words are loaded from.
struct WordFiles {
  std::string words = {};          ///< the word list
  bool keep_index = true;          ///< read and keep its built index in the cache folder
  bool ranked = true;              ///< read the ranking's data too
  std::string frequencies = {};    ///< empty: kFrequencyFileName beside the word list
  std::string never_suggest = {};  ///< empty: kNeverSuggestFileName beside the word list
  NonRegular non_regular = NonRegular::kRefuse;  ///< whether the word list may be a pipe or a device
  bool with_context = false;       ///< read a context model too
  std::string context_model = {};  ///< empty: kContextModelFileName beside the word list
};

/// A loaded word list with the ranking's data for its entries, and how its
/// words are read. Never changes once built, so any number of threads may
/// read it.
class SpellerWords {
 public:
  explicit SpellerWords(QuenvarClass dictionary, RankingData ranking_data = {}, WordReading reading = {},
                        std::optional<ContextModel> context = std::nullopt);

  const QuenvarClass& Dictionary() const { return dictionary_; }
  /// How often entries are used and which are never offered; a part left
  /// empty ranks without it.
  const RankingData& Data() const { return ranking_data_; }
  const WordReading& Reading() const { return reading_; }
  /// The context model, for choosing among corrections by their
  /// neighbours; null when none was asked for or it could not be read.
  const ContextModel* Context() const { return context_ ? &*context_ : nullptr; }

  /// The entries holding letters beyond ASCII that the reading counts as
  /// alike `word` (under Letters::Fold): the list's own look-up ignores the
  /// case of A to Z only, and accents not at all. None for a reading of
  /// ASCII alone.
  std::span<const uint32_t> AlikeBeyondAscii(std::string_view word) const;

 private:
  QuenvarClass dictionary_;
  RankingData ranking_data_;
  WordReading reading_;
  std::optional<ContextModel> context_;
  std::unordered_map<std::string, std::vector<uint32_t>> beyond_ascii_;
};

/// The words `files` name, read as `reading` says. Throws FileOpenError when
/// the word list cannot be read; a ranking file or a context model that is
/// missing or damaged is no failure: a line in `warnings` says so, and
/// suggestions are ranked, and corrections chosen, without it.
std::shared_ptr<const SpellerWords> LoadSpellerWords(const WordFiles& files, const WordReading& reading,
                                                     std::vector<std::string>& warnings);

}  // namespace quenvar
