#include "cli/correct_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/context_options.h"
#include "cli/input_files.h"
#include "cli/parallel_correct.h"
#include "cli/ranked_correction.h"
#include "cli/ranking_options.h"
#include "cli/suggestion_source.h"
#include "engine/context_correction.h"
#include "engine/quenvar.h"

namespace quenvar {
namespace {

struct CorrectOptions : CommonOptions {
  // Correcting keeps the order of the eleven weights unless asked: its output
  // is what the window gives, and scripts compare it byte for byte.
  RankingOptions ranking{SuggestionOrder::kScore, {}, {}};
  ContextOptions context;
  std::vector<std::string> inputs;
  unsigned jobs = DefaultJobs();
};

void RunCorrect(const CorrectOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
  const WeightSet weights = EffectiveWeights(options.weights);
  const RankingWeights ranking = EffectiveRanking(options.weights);
  const std::vector<std::string> inputs = CheckedInputs(options.inputs);
  const QuenvarClass dictionary = LoadDictionary(options.dictionary);
  const SuggestionSource source(dictionary, weights, ranking, options.ranking, err);
  const bool ranked = source.Order() == SuggestionOrder::kBest;
  const ContextWeights context_weights = EffectiveContext(options.weights);
  const std::optional<ContextModel> model = ranked ? LoadContextModel(options.context, err) : std::nullopt;
  std::optional<ContextCorrector> in_context;
  if (model) in_context.emplace(dictionary, source.Data(), *model, weights);
  const LineCorrector correct_line = [&](std::string_view line) {
    if (in_context) return in_context->CorrectLine(line, context_weights);
    return ranked ? RankedCorrectLine(source, line) : dictionary.RecognizeLine(line, weights);
  };
  ReadInputs(inputs, in, [&](std::istream& input, const std::string&) {
    CorrectLinesInParallel(correct_line, input, out, options.jobs);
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
  AddContextOptions(*parser, options->context);
  return {parser, [options, &err](std::istream& in, std::ostream& out) {
            RunCorrect(*options, in, out, err);
          }};
}

void CorrectLines(const LineCorrector& correct_line, std::istream& in, std::ostream& out) {
  std::string line;
  while (out && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string corrected = correct_line(line);
    out.write(corrected.data(), static_cast<std::streamsize>(corrected.size()));
    out.put('\n');
  }
}

}  // namespace quenvar
