#include "cli/correct_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "cli/input_files.h"
#include "cli/parallel_lines.h"
#include "cli/ranked_correction.h"
#include "cli/ranking_options.h"
#include "speller/speller.h"

namespace quenvar {
namespace {

struct CorrectOptions : CommonOptions {
  // Correcting keeps the order of the eleven weights unless asked: its output
  // is what the window gives, and scripts compare it byte for byte.
  RankingOptions ranking{SuggestionOrder::kScore, {}, {}};
  std::vector<std::string> inputs;
  unsigned jobs = DefaultJobs();
};

void RunCorrect(const CorrectOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
  const SettingsWeights weights = EffectiveWeights(options.weights);
  const std::vector<std::string> inputs = CheckedInputs(options.inputs);
  const Speller speller = LoadSpeller(options.dictionary, options.ranking, weights, err);
  const LineTransform correct_line = [&](const LinePiece& line) {
    std::string text = options.ranking.order == SuggestionOrder::kBest
                           ? RankedCorrectLine(speller, line.text)
                           : speller.Dictionary().RecognizeLine(line.text, speller.Weights());
    text += '\n';
    return text;
  };
  ReadInputs(inputs, in, [&](std::istream& input, const std::string&) {
    TransformLines(correct_line, input, out, options.jobs);
  });
}

}  // namespace

Command AddCorrectCommand(CLI::App& app, std::ostream& err) {
  auto options = std::make_shared<CorrectOptions>();
  CLI::App* parser = AddSubcommand(
      app, "correct", "Replace every word of every line by its best match in the word list",
      *options);
  parser->footer(
      "Each line is cut into runs of the letters A to Z (a to z counting as A to Z),\n"
      "and the words written back joined by single blanks: an entry the exact\n"
      "look-up finds as the word list spells it, else the best-scoring entry when\n"
      "its score reaches MinimumScore, else the word in capitals.\n"
      "\n"
      "--ranking best puts in the first suggestion 'quenvar suggest' gives instead,\n"
      "when the best score reaches MinimumScore and that suggestion lies within one\n"
      "typing slip, plus one for every four letters of the word; otherwise the word\n"
      "stays, in capitals, so that a name the list lacks is not replaced by a\n"
      "random entry.");
  AddInputFilesOption(*parser, options->inputs);
  AddJobsOption(*parser, options->jobs,
                "Threads recognizing lines; output keeps the input order (default: one per core)");
  AddRankingOptions(*parser, options->ranking);
  return {parser, [options, &err](std::istream& in, std::ostream& out) {
            RunCorrect(*options, in, out, err);
          }};
}

}  // namespace quenvar
