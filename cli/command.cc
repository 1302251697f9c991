/*
 * Registers the options that subcommands share on a CLI11 parser, binding each to a variable of
 * the caller that CLI11 fills during parsing, so those variables must live until parsing is done.
 */
#include "cli/command.h"

#include <CLI/CLI.hpp>

#include "cli/cli_error.h"

namespace quenvar {

CLI::App* AddSubcommand(CLI::App& app, const std::string& name, const std::string& description,
                        CommonOptions& options) {
  CLI::App* parser = app.add_subcommand(name, description);
  AddDictionaryOptions(*parser, options.dictionary);
  AddWeightOptions(*parser, options.weights);
  return parser;
}

void AddInputFilesOption(CLI::App& command, std::vector<std::string>& inputs) {
  command
      .add_option("FILE", inputs, "Input files, read in order; none or '-' reads standard input")
      ->option_text("...");
}

void AddPairsFilesOption(CLI::App& command, std::vector<std::string>& pairs_files) {
  command.add_option("PAIRS", pairs_files, "Files of misspelling<TAB>correct lines")
      ->required()
      ->option_text("...");
}

PairsRead ReadPairsArguments(const std::vector<std::string>& pairs_files) {
  try {
    return ReadPairFiles(pairs_files);
  } catch (const PairsFileError& error) {
    // Keeps the reader's message and gives it exit status 1.
    throw CliError::File(error.what());
  }
}

void AddJobsOption(CLI::App& command, unsigned& jobs, const std::string& description) {
  // CLI11 checks the text before storing it, so 0 and 1025 are refused while the command line is
  // parsed.
  command.add_option("--jobs", jobs, description)->option_text("N")->check(CLI::Range(1u, 1024u));
}

}  // namespace quenvar
