#include "cli/correct_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/dictionary_options.h"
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
                  const WeightSet& weights, std::istream& standard_input,
                  std::ostream& out) {
  if (input == kStandardInput) {
    CorrectLines(dictionary, weights, standard_input, out);
    if (standard_input.bad()) throw CliError::File("cannot read standard input");
    return;
  }
  std::vector<char> buffer(kInputBufferSize);
  std::ifstream file;
  file.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
  file.open(input, std::ios::binary);
  if (!file) throw CliError::File("cannot open input file " + input);
  CorrectLines(dictionary, weights, file, out);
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
    CorrectInput(input, dictionary, weights, in, out);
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
