/*
 * Registers the ranking options on a subcommand, each bound to a field of the caller's
 * RankingOptions, which CLI11 fills in while parsing, so that struct must outlive the parse.
 */
#include "cli/ranking_options.h"

#include <CLI/CLI.hpp>

#include <map>

#include "speller/shipped_files.h"

namespace quenvar {

void AddRankingOptions(CLI::App& command, RankingOptions& options) {
  const std::map<std::string, SuggestionOrder> orders = {{"best", SuggestionOrder::kBest},
                                                         {"score", SuggestionOrder::kScore}};
  // Read before parsing can change it, so the help names the default the caller preset: a command
  // that starts at kScore shows "score".
  const char* start = options.order == SuggestionOrder::kBest ? "best" : "score";
  // The transformer turns the typed name into its enum value and makes text it does not know a
  // parse error.
  command
      .add_option("--ranking", options.order,
                  std::string("Order of suggestions: 'best' re-orders the 20 best by score,\n"
                              "distance and how common a word is; 'score' keeps the order of\n"
                              "the eleven weights (default: ") + start + ")")
      ->transform(CLI::CheckedTransformer(orders))
      ->option_text("best|score");
  command
      .add_option("--frequencies", options.frequencies_file,
                  std::string("How often words are used, for --ranking best (default:\n") +
                      kFrequencyFileName + " beside the word list)")
      ->type_name("FILE");
  command
      .add_option("--never-suggest", options.never_suggest_file,
                  std::string("Entries never offered by --ranking best (default:\n") +
                      kNeverSuggestFileName + " beside the word list)")
      ->type_name("FILE");
}

}  // namespace quenvar
