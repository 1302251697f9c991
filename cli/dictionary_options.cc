#include "cli/dictionary_options.h"

#include <CLI/CLI.hpp>

#include "cli/cli_error.h"
#include "cli/index_cache.h"
#include "cli/word_list_location.h"
#include "engine/file_bytes.h"
#include "engine/quenvar.h"

namespace quenvar {

void AddDictionaryOptions(CLI::App& command, DictionaryOptions& options) {
  command.add_option("--words", options.words_file,
                     std::string("Word list, one word per line (default: ") +
                         kWordFileName + " in the current\nfolder, else the one installed with quenvar)")
      ->type_name("FILE");
  command.add_flag("--no-index-cache", options.no_index_cache,
                   "Build the word list's index afresh and keep no copy of it\n(kept by default in "
                   "$XDG_CACHE_HOME/quenvar, else ~/.cache/quenvar)");
}

QuenvarClass LoadDictionary(const DictionaryOptions& options) {
  const std::string file = options.words_file.empty()
                               ? FirstExistingFile(DefaultWordFileCandidates())
                               : options.words_file;
  // A list named on the command line may be a pipe (`--words <(sort list)`);
  // one found in the usual places must be a file.
  const NonRegular non_regular = options.words_file.empty() ? NonRegular::kRefuse : NonRegular::kStream;
  QuenvarClass dictionary;
  try {
    const std::string index_file = options.no_index_cache ? "" : IndexCacheFile(file);
    dictionary.LoadWords(file, index_file, non_regular);
    return dictionary;
  } catch (const FileOpenError& error) {
    throw CliError::File(error.what());
  }
}

}  // namespace quenvar
