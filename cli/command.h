// A quenvar subcommand: its parser and what it does once parsed, and the
// options that every subcommand, or several, take.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/dictionary_options.h"
#include "cli/weight_options.h"
#include "tuning/pairs_file.h"

namespace CLI {
class App;
}

namespace quenvar {

/// One subcommand. `run` reads what the options say and writes its result to
/// `out`; it throws CliError for anything that stops it.
struct Command {
  CLI::App* parser = nullptr;
  std::function<void(std::istream& in, std::ostream& out)> run;
};

/// What every subcommand is run with: the word list and the weights.
struct CommonOptions {
  DictionaryOptions dictionary;
  WeightOptions weights;
};

/// Adds the subcommand `name` to `app` with --words, --settings and --set,
/// which fill `options`.
CLI::App* AddSubcommand(CLI::App& app, const std::string& name, const std::string& description,
                        CommonOptions& options);

/// Adds the positional FILE...: input files read in order, none or '-'
/// for standard input.
void AddInputFilesOption(CLI::App& command, std::vector<std::string>& inputs);

/// Adds the required positional PAIRS...: files of misspelling<TAB>correct lines.
void AddPairsFilesOption(CLI::App& command, std::vector<std::string>& pairs_files);

/// Reads the PAIRS files; one that cannot be read is a file error.
PairsRead ReadPairsArguments(const std::vector<std::string>& pairs_files);

/// Adds --jobs N, from 1 to 1024 threads doing what `description` says.
void AddJobsOption(CLI::App& command, unsigned& jobs, const std::string& description);

}  // namespace quenvar
