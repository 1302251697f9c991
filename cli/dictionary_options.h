// The option that chooses the word list: --words.
#pragma once

#include <string>

#include "engine/quenvar.h"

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

/// The word list `options` choose, loaded; throws CliError (file) with the
/// engine's "Cannot open file NAME" when it cannot be read.
QuenvarClass LoadDictionary(const DictionaryOptions& options);

}  // namespace quenvar
