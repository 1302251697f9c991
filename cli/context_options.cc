#include "cli/context_options.h"

#include <CLI/CLI.hpp>

#include <ostream>

#include "cli/cli_error.h"
#include "cli/suggestion_source.h"

namespace quenvar {

void AddContextOptions(CLI::App& command, ContextOptions& options) {
  command.add_flag("--no-context", options.none, "Choose each word's correction without its neighbours");
  command
      .add_option("--context", options.model_file,
                  std::string("Context model, for --ranking best (default: ") + kContextModelFileName +
                      "\nwhere the word list is looked for); 'quenvar learn' makes one")
      ->type_name("FILE");
}

std::string ContextModelFile(const ContextOptions& options) {
  return DataFile(options.model_file, kContextModelFileName);
}

std::optional<ContextModel> LoadContextModel(const ContextOptions& options, std::ostream& warnings) {
  if (options.none && !options.model_file.empty()) throw CliError::Usage("--context and --no-context exclude each other");
  if (options.none) return std::nullopt;
  try {
    return ContextModel::Read(ContextModelFile(options));
  } catch (const ContextModelError& error) {
    warnings << "quenvar: warning: " << error.what() << ": words corrected without context\n";
    return std::nullopt;
  }
}

}  // namespace quenvar
