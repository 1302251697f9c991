#include "cli/dictionary_options.h"

#include <CLI/CLI.hpp>

#include "cli/cli_error.h"
#include "cli/word_list_location.h"
#include "engine/file_bytes.h"
#include "engine/quenvar.h"

namespace quenvar {

void AddDictionaryOptions(CLI::App& command, DictionaryOptions& options) {
  command.add_option("--words", options.words_file,
                     std::string("Word list, one word per line (default: ") +
                         kWordFileName + " in the current\nfolder, else the one installed with quenvar)")
      ->type_name("FILE");
}

QuenvarClass LoadDictionary(const DictionaryOptions& options) {
  const std::string file = options.words_file.empty()
                               ? FirstExistingFile(DefaultWordFileCandidates())
                               : options.words_file;
  QuenvarClass dictionary;
  try {
    dictionary.LoadWords(file);
    return dictionary;
  } catch (const FileOpenError& error) {
    throw CliError::File(error.what());
  }
}

}  // namespace quenvar
