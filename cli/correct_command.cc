#include "cli/correct_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "cli/input_files.h"
#include "cli/parallel_correct.h"
#include "engine/quenvar.h"

namespace quenvar {
namespace {

struct CorrectOptions : CommonOptions {
  std::vector<std::string> inputs;
  unsigned jobs = DefaultJobs();
};

void RunCorrect(const CorrectOptions& options, std::istream& in, std::ostream& out) {
  const WeightSet weights = EffectiveWeights(options.weights);
  const std::vector<std::string> inputs = CheckedInputs(options.inputs);
  const QuenvarClass dictionary = LoadDictionary(options.dictionary);
  ReadInputs(inputs, in, [&](std::istream& input, const std::string&) {
    CorrectLinesInParallel(dictionary, weights, input, out, options.jobs);
  });
}

}  // namespace

Command AddCorrectCommand(CLI::App& app) {
  auto options = std::make_shared<CorrectOptions>();
  CLI::App* parser = AddSubcommand(
      app, "correct", "Replace every word of every line by its best match in the word list",
      *options);
  AddInputFilesOption(*parser, options->inputs);
  AddJobsOption(*parser, options->jobs,
                "Threads recognizing lines; output keeps the input order (default: one per core)");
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
