// The option that chooses the word list: --words.
#pragma once

#include <string>

#include "engine/quenvar.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Which word list to load; empty for the default places.
struct DictionaryOptions {
  std::string words_file;
};

/// Adds --words to `command`, storing into `options`.
void AddDictionaryOptions(CLI::App& command, DictionaryOptions& options);

/// The word list `options` choose, loaded; throws CliError (file) with the
/// engine's "Cannot open file NAME" when it cannot be read.
QuenvarClass LoadDictionary(const DictionaryOptions& options);

}  // namespace quenvar
