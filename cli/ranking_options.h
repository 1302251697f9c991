// The options that choose how suggestions are ordered: --ranking,
// --frequencies and --never-suggest.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace quenvar {

/// The order of suggestions.
enum class SuggestionOrder {
  kBest,   ///< recognition's best candidates, re-ordered by the ranking stage
  kScore,  ///< by the eleven weights' score alone, ties in list order
};

/// How suggestions are ordered and where the ranking's data files are.
struct RankingOptions {
  SuggestionOrder order = SuggestionOrder::kBest;
  std::string frequencies_file;    ///< empty: the one beside the word list
  std::string never_suggest_file;  ///< empty: the one beside the word list
};

/// Adds --ranking (starting at `options.order`), --frequencies and
/// --never-suggest to `command`.
void AddRankingOptions(CLI::App& command, RankingOptions& options);

}  // namespace quenvar
