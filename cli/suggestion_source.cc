#include "cli/suggestion_source.h"

#include <filesystem>
#include <ostream>

#include "cli/word_list_location.h"
#include "engine/file_bytes.h"

namespace quenvar {
namespace {

/// `chosen`, or the first place where `name` exists among the word list's.
std::string DataFile(const std::string& chosen, const char* name) {
  if (!chosen.empty()) return chosen;
  std::vector<std::string> places = DefaultWordFileCandidates();
  for (std::string& place : places) {
    place = (std::filesystem::path(place).parent_path() / name).string();
  }
  return FirstExistingFile(places);
}

}  // namespace

SuggestionSource::SuggestionSource(const QuenvarClass& dictionary, const WeightSet& weights,
                                   const RankingWeights& ranking, const RankingOptions& options,
                                   std::ostream& warnings)
    : dictionary_(dictionary), weights_(weights), ranking_(ranking), order_(options.order) {
  if (order_ != SuggestionOrder::kBest) return;
  try {
    frequencies_ = WordFrequencies::Read(dictionary, DataFile(options.frequencies_file, kFrequencyFileName));
  } catch (const FrequencyFileError& error) {
    warnings << "quenvar: warning: " << error.what() << ": suggestions ranked without frequencies\n";
  }
  try {
    never_suggest_ = NeverSuggestList::Read(dictionary, DataFile(options.never_suggest_file, kNeverSuggestFileName));
  } catch (const FileOpenError& error) {
    warnings << "quenvar: warning: " << error.what() << ": every entry may be suggested\n";
  }
}

std::vector<Suggestion> SuggestionSource::Suggest(std::string_view word, size_t count) const {
  if (order_ == SuggestionOrder::kScore) return dictionary_.Suggest(word, count, weights_);
  return Ranker().Suggest(word, count, weights_, ranking_);
}

std::vector<RankedCandidate> SuggestionSource::Rank(std::string_view word, size_t count) const {
  return Ranker().Rank(word, count, weights_, ranking_);
}

}  // namespace quenvar
