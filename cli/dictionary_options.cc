/*
 * Registers the two word-list options and later turns their parsed values, with the ranking,
 * weight and context settings, into a loaded Speller. The default path is looked up at load time,
 * when words_file is still empty. Trouble with side data ends up as warning lines, while a file
 * that cannot be opened becomes a CliError.
 */
#include "cli/dictionary_options.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/cli_error.h"
#include "engine/file_bytes.h"
#include "speller/shipped_files.h"

namespace quenvar {

// CLI11 keeps references to the fields and writes them while parsing, so `options` must outlive
// the parse.
void AddDictionaryOptions(CLI::App& command, DictionaryOptions& options) {
  command.add_option("--words", options.words_file,
                     std::string("Word list, one word per line (default: ") +
                         kWordFileName + " in the current\nfolder, else the one installed with quenvar)")
      ->type_name("FILE");
  command.add_flag("--no-index-cache", options.no_index_cache,
                   "Build the word list's index afresh and keep no copy of it\n(kept by default in "
                   "$XDG_CACHE_HOME/quenvar, else ~/.cache/quenvar)");
}

Speller LoadSpeller(const DictionaryOptions& options, const RankingOptions& ranking,
                    const SettingsWeights& weights, std::ostream& warnings, const ContextOptions* context) {
  // A list named on the command line may be a pipe (`--words <(sort list)`);
  // one found in the usual places must be a file.
  const WordFiles files{options.words_file.empty() ? DefaultWordListPath() : options.words_file,
                        !options.no_index_cache,
                        ranking.order == SuggestionOrder::kBest,
                        ranking.frequencies_file,
                        ranking.never_suggest_file,
                        options.words_file.empty() ? NonRegular::kRefuse : NonRegular::kStream,
                        context != nullptr && WantsContext(*context),
                        context != nullptr ? context->model_file : std::string()};
  std::vector<std::string> problems;
  try {
    Speller speller(LoadSpellerWords(files, {}, problems), weights);
    // Reached after a successful load: when FileOpenError is thrown, the problems gathered so far
    // are dropped and the error alone is reported.
    for (const std::string& problem : problems) warnings << "quenvar: warning: " << problem << '\n';
    return speller;
  } catch (const FileOpenError& error) {
    throw CliError::File(error.what());
  }
}

}  // namespace quenvar
