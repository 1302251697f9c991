#include "cli/correct_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/dictionary_options.h"
#include "cli/parallel_correct.h"
#include "cli/weight_options.h"
#include "engine/quenvar.h"

namespace quenvar {
namespace {

constexpr char kStandardInput[] = "-";
constexpr size_t kInputBufferSize = 1 << 18;

struct CorrectOptions {
  DictionaryOptions dictionary;
  WeightOptions weights;
  std::vector<std::string> inputs;
  unsigned jobs = DefaultJobs();
};

/// Every input must open before the first line goes out, so a bad name
/// leaves standard output empty.
void CheckInputsReadable(const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs) {
    if (input == kStandardInput) continue;
    std::error_code error;
    const bool is_folder = std::filesystem::is_directory(input, error);
    if (is_folder || !std::ifstream(input, std::ios::binary)) {
      throw CliError::File("cannot open input file " + input);
    }
  }
}

void CorrectInput(const std::string& input, const QuenvarClass& dictionary,
                  const WeightSet& weights, unsigned jobs,
                  std::istream& standard_input, std::ostream& out) {
  if (input == kStandardInput) {
    CorrectLinesInParallel(dictionary, weights, standard_input, out, jobs);
    if (standard_input.bad()) throw CliError::File("cannot read standard input");
    return;
  }
  std::vector<char> buffer(kInputBufferSize);
  std::ifstream file;
  file.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  file.open(input, std::ios::binary);
  if (!file) throw CliError::File("cannot open input file " + input);
  CorrectLinesInParallel(dictionary, weights, file, out, jobs);
  if (file.bad()) throw CliError::File("cannot read input file " + input);
}

void RunCorrect(const CorrectOptions& options, std::istream& in, std::ostream& out) {
  const WeightSet weights = EffectiveWeights(options.weights);
  const std::vector<std::string> inputs =
      options.inputs.empty() ? std::vector<std::string>{kStandardInput} : options.inputs;
  CheckInputsReadable(inputs);
  QuenvarClass dictionary;
  LoadDictionary(options.dictionary, dictionary);
  for (const std::string& input : inputs) {
    CorrectInput(input, dictionary, weights, options.jobs, in, out);
  }
}

}  // namespace

Command AddCorrectCommand(CLI::App& app) {
  auto options = std::make_shared<CorrectOptions>();
  CLI::App* parser = app.add_subcommand(
      "correct", "Replace every word of every line by its best match in the word list");
  AddDictionaryOptions(*parser, options->dictionary);
  AddWeightOptions(*parser, options->weights);
  parser->add_option("FILE", options->inputs,
                     "Input files, read in order; none or '-' reads standard input")
      ->option_text("...");
  parser->add_option("--jobs", options->jobs,
                     "Threads recognizing lines; output keeps the input order "
                     "(default: one per core)")
      ->option_text("N")
      ->check(CLI::Range(1u, 1024u));
  return {parser, [options](std::istream& in, std::ostream& out) {
            RunCorrect(*options, in, out);
          }};
}

void CorrectLines(const QuenvarClass& dictionary, const WeightSet& weights,
                  std::istream& in, std::ostream& out) {
  std::string line;
  while (out && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string corrected = dictionary.RecognizeLine(line, weights);
    out.write(corrected.data(), static_cast<std::streamsize>(corrected.size()));
    out.put('\n');
  }
}

}  // namespace quenvar
