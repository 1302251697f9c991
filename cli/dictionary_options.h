// The option that chooses the word list: --words.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace quenvar {

class QuenvarClass;

/// Which word list to load; empty for the default places.
struct DictionaryOptions {
  std::string words_file;
};

/// Adds --words to `command`, storing into `options`.
void AddDictionaryOptions(CLI::App& command, DictionaryOptions& options);

/// Loads the word list into `dictionary`; throws CliError (file) with the
/// engine's "Cannot open file NAME" when it cannot be read.
void LoadDictionary(const DictionaryOptions& options, QuenvarClass& dictionary);

}  // namespace quenvar
