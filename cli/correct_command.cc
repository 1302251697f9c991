#include "cli/correct_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "cli/dictionary_options.h"
#include "cli/input_files.h"
#include "cli/parallel_correct.h"
#include "cli/weight_options.h"
#include "engine/quenvar.h"

namespace quenvar {
namespace {

struct CorrectOptions {
  DictionaryOptions dictionary;
  WeightOptions weights;
  std::vector<std::string> inputs;
  unsigned jobs = DefaultJobs();
};

void RunCorrect(const CorrectOptions& options, std::istream& in, std::ostream& out) {
  const WeightSet weights = EffectiveWeights(options.weights);
  const std::vector<std::string> inputs = InputsOrStandardInput(options.inputs);
  CheckInputsReadable(inputs);
  const QuenvarClass dictionary = LoadDictionary(options.dictionary);
  ReadInputs(inputs, in, [&](std::istream& input, const std::string&) {
    CorrectLinesInParallel(dictionary, weights, input, out, options.jobs);
  });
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
