/*
 * Hides from the commands whether suggestions come straight from the dictionary by score or
 * through the ranking stage. The constructor settles the order and loads the ranking's data just
 * when that order needs it; Suggest() then follows the order, while Rank() goes through the
 * ranking stage in either case.
 */
#include "cli/suggestion_source.h"

#include <filesystem>
#include <ostream>

#include "cli/word_list_location.h"

namespace quenvar {

std::string DataFile(const std::string& chosen, const char* name) {
  if (!chosen.empty()) return chosen;
  std::vector<std::string> places = DefaultWordFileCandidates();
  for (std::string& place : places) {
    // Keeps the folder and swaps the file name, so a word list place lib/list.txt becomes lib/
    // plus `name`.
    place = (std::filesystem::path(place).parent_path() / name).string();
  }
  return FirstExistingFile(places);
}

SuggestionSource::SuggestionSource(const QuenvarClass& dictionary, const WeightSet& weights,
                                   const RankingWeights& ranking, const RankingOptions& options,
                                   std::ostream& warnings)
    : dictionary_(dictionary), weights_(weights), ranking_(ranking), order_(options.order) {
  // In score order data_ stays as default-constructed, and no file is read or warned about.
  if (order_ != SuggestionOrder::kBest) return;
  std::vector<std::string> problems;
  data_ = ReadRankingData(dictionary, DataFile(options.frequencies_file, kFrequencyFileName),
                          DataFile(options.never_suggest_file, kNeverSuggestFileName), problems);
  for (const std::string& problem : problems) warnings << "quenvar: warning: " << problem << '\n';
}

std::vector<Suggestion> SuggestionSource::Suggest(std::string_view word, size_t count) const {
  if (order_ == SuggestionOrder::kScore) return dictionary_.Suggest(word, count, weights_);
  return Ranker().Suggest(word, count, weights_, ranking_);
}

std::vector<RankedCandidate> SuggestionSource::Rank(std::string_view word, size_t count) const {
  return Ranker().Rank(word, count, weights_, ranking_);
}

}  // namespace quenvar
