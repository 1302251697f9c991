// The option that chooses the word list, --words, and loading the speller
// over it.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/context_options.h"
#include "cli/ranking_options.h"
#include "settings/settings_file.h"
#include "speller/speller.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Which word list to load, and whether its built index may be kept.
struct DictionaryOptions {
  std::string words_file;  ///< empty for the default places
  bool no_index_cache = false;
};

/// Adds --words and --no-index-cache to `command`, storing into `options`.
void AddDictionaryOptions(CLI::App& command, DictionaryOptions& options);

/// The speller over the word list `options` choose, scoring by `weights`,
/// with the ranking's data when `ranking` orders by it, and the context
/// model when `context` is given and wants one: a data file or model that
/// cannot be read is one "quenvar: warning: " line on `warnings`. Throws
/// CliError (file) with the engine's "Cannot open file NAME" when the list
/// cannot be read.
Speller LoadSpeller(const DictionaryOptions& options, const RankingOptions& ranking,
                    const SettingsWeights& weights, std::ostream& warnings,
                    const ContextOptions* context = nullptr);

}  // namespace quenvar
