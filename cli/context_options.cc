/*
 * Binds the two context options to a ContextOptions and, once parsed, judges from it whether a
 * context model is wanted.
 */
#include "cli/context_options.h"

#include <CLI/CLI.hpp>

#include "cli/cli_error.h"
#include "speller/shipped_files.h"

namespace quenvar {

void AddContextOptions(CLI::App& command, ContextOptions& options) {
  command.add_flag("--no-context", options.none, "Choose each word's correction without its neighbours");
  command
      .add_option("--context", options.model_file,
                  std::string("Context model, for --ranking best (default: ") + kContextModelFileName +
                      "\nbeside the word list); 'quenvar learn' makes one")
      ->type_name("FILE");
}

bool WantsContext(const ContextOptions& options) {
  // Checked here rather than by CLI11's exclusion, whose notes clutter the help.
  if (options.none && !options.model_file.empty()) throw CliError::Usage("--context and --no-context exclude each other");
  // An empty model_file still gives true, since leaving out both options asks for the model beside
  // the word list.
  return !options.none;
}

}  // namespace quenvar
