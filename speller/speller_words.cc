/*
 * Loads a word list with the data beside it and keeps them together for spellers to share.
 * LoadSpellerWords reads the dictionary first, since the ranking data is read against it, then the
 * optional parts, and moves them all into one constant object. The constructor adds a table of
 * entries with letters beyond ASCII, which AlikeBeyondAscii searches by folded spelling.
 */
#include "speller/speller_words.h"

#include <algorithm>

#include "speller/index_cache.h"
#include "speller/shipped_files.h"

namespace quenvar {
namespace {

/// `named`, or the file `name` beside the word list.
std::string DataFile(const std::string& named, const std::string& words, const char* name) {
  return named.empty() ? BesideFile(words, name) : named;
}

/// The context model `files` name, or none with a line in `warnings` when
/// it cannot be read.
std::optional<ContextModel> ReadContextModel(const WordFiles& files, std::vector<std::string>& warnings) {
  const std::string file = DataFile(files.context_model, files.words, kContextModelFileName);
  try {
    return ContextModel::Read(file);
  } catch (const ContextModelError& error) {
    // A model that cannot be read costs only the choice by context; the load goes on. Exceptions
    // of other types still reach the caller.
    warnings.push_back(std::string(error.what()) + ": corrections chosen without context");
    return std::nullopt;
  }
}

bool HasNonAscii(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

SpellerWords::SpellerWords(QuenvarClass dictionary, RankingData ranking_data, WordReading reading,
                           std::optional<ContextModel> context)
    : dictionary_(std::move(dictionary)),
      ranking_data_(std::move(ranking_data)),
      reading_(reading),
      context_(std::move(context)) {
  // `reading.letters` must not be null. Letters that know only ASCII leave the table empty.
  if (!reading_.letters->KnowsBeyondAscii()) return;
  // Reads the member, as the parameter `dictionary` has been moved from by now.
  for (size_t index = 0; index < dictionary_.WordCount(); ++index) {
    const std::string_view word = dictionary_.Word(index);
    // Entries of plain ASCII are left out, because the dictionary's own look-up already finds them
    // in any case of A to Z. Entries that fold alike share one key, in list order.
    if (HasNonAscii(word)) beyond_ascii_[reading_.letters->Fold(word)].push_back(static_cast<uint32_t>(index));
  }
}

std::span<const uint32_t> SpellerWords::AlikeBeyondAscii(std::string_view word) const {
  // Spares folding the word when there is nothing to find.
  if (beyond_ascii_.empty()) return {};
  const auto found = beyond_ascii_.find(reading_.letters->Fold(word));
  if (found == beyond_ascii_.end()) return {};
  // A view into the table, valid only while these words are held.
  return found->second;
}

std::shared_ptr<const SpellerWords> LoadSpellerWords(const WordFiles& files, const WordReading& reading,
                                                     std::vector<std::string>& warnings) {
  QuenvarClass dictionary;
  // The index path is empty when no index is wanted, and also when IndexCacheFile finds no folder
  // to keep it in.
  dictionary.LoadWords(files.words, files.keep_index ? IndexCacheFile(files.words) : std::string(),
                       files.non_regular);
  RankingData data;
  if (files.ranked) {
    // Must run before the dictionary is moved into the result below.
    data = ReadRankingData(dictionary, DataFile(files.frequencies, files.words, kFrequencyFileName),
                           DataFile(files.never_suggest, files.words, kNeverSuggestFileName), warnings);
  }
  std::optional<ContextModel> context;
  if (files.with_context) context = ReadContextModel(files, warnings);
  return std::make_shared<const SpellerWords>(std::move(dictionary), std::move(data), reading, std::move(context));
}

}  // namespace quenvar
