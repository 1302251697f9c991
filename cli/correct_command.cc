/*
 * Corrects the input line by line against the word list, in one of three ways: by neighbours with
 * a context model, by ranked candidates word for word, or by score alone. AddCorrectCommand binds
 * the options and returns a Command whose run function shares them. Once run, it refuses clashing
 * options, settles the weights, checks the inputs, loads the speller, and only then corrects the
 * lines on several threads.
 */
#include "cli/correct_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/context_options.h"
#include "cli/input_files.h"
#include "cli/parallel_lines.h"
#include "cli/ranked_correction.h"
#include "cli/ranking_options.h"
#include "cli/weight_options.h"
#include "engine/context_correction.h"
#include "speller/shipped_files.h"
#include "speller/speller.h"

namespace quenvar {
namespace {

// Derives from CommonOptions so that AddSubcommand can bind the word list and weight options
// straight into this object.
struct CorrectOptions : CommonOptions {
  RankingOptions ranking;
  ContextOptions context;
  bool as_window = false;
  std::vector<std::string> inputs;
  unsigned jobs = DefaultJobs();
};

/// Where correct's weights come from: --settings; else, unless it corrects
/// as the window does, the shipped tuned weights; else the defaults, with a
/// warning that they were missing.
WeightOptions CorrectingWeights(const CorrectOptions& options, std::ostream& warnings) {
  // A copy, in which at most settings_file is replaced: the rest of what the command line gave for
  // the weights stays in force.
  WeightOptions weights = options.weights;
  if (weights.settings_file || options.as_window) return weights;
  const std::string tuned = DefaultWeightsPath();
  if (!tuned.empty()) {
    weights.settings_file = tuned;
  } else {
    // Not an error: the command goes on, and the warning goes to a stream of its own so that the
    // corrected text stays clean.
    warnings << "quenvar: warning: no " << kTunedSettingsName
             << " beside quenvar or installed: words corrected with the default weights\n";
  }
  return weights;
}

void RunCorrect(const CorrectOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
  const WeightOptions weight_options = CorrectingWeights(options, err);
  const SettingsWeights weights = EffectiveWeights(weight_options);
  // Done before the first line is written, so a missing second file ends the command without half
  // an output.
  const std::vector<std::string> inputs = CheckedInputs(options.inputs);
  RankingOptions order = options.ranking;
  // Must come before ranked is worked out: the window's way is by score, and the default order
  // would otherwise bring in ranking and context.
  if (options.as_window) order.order = SuggestionOrder::kScore;
  const bool ranked = order.order == SuggestionOrder::kBest;
  // The context options are passed on for the ranked order alone; by score the pointer is null and
  // no model is asked for.
  const Speller speller = LoadSpeller(options.dictionary, order, weights, err, ranked ? &options.context : nullptr);
  std::optional<ContextCorrector> in_context;
  // Null when no model is in use, whether switched off or unreadable; in_context then stays empty
  // and correct_line falls back to the ranked or score way.
  if (const ContextModel* model = speller.Words()->Context()) {
    in_context.emplace(speller.Dictionary(), speller.Words()->Data(), *model, speller.Weights());
  }
  // Run by several threads at once, so it may only read what it captures by reference.
  const LineTransform correct_line = [&](const LinePiece& line) {
    std::string text = in_context ? in_context->CorrectLine(line.text, weights.context)
                       : ranked   ? RankedCorrectLine(speller, line.text)
                                  : speller.Dictionary().RecognizeLine(line.text, speller.Weights());
    // Added to every line, so a last line without a line end gets one, and a line without words
    // comes out blank and keeps its place.
    text += '\n';
    return text;
  };
  ReadInputs(inputs, in, [&](std::istream& input, const std::string&) {
    TransformLines(correct_line, input, out, options.jobs);
  });
}

}  // namespace

Command AddCorrectCommand(CLI::App& app, std::ostream& err) {
  // Shared because the parser keeps references into this object after the function returns. The
  // run function holds the pointer, so the returned Command must be kept at least until parsing is
  // done.
  auto options = std::make_shared<CorrectOptions>();
  CLI::App* parser = AddSubcommand(
      app, "correct", "Replace every word of every line by its best match in the word list",
      *options);
  parser->footer(
      "Each line is cut into runs of the letters A to Z (a to z counting as A to Z),\n"
      "and the words written back joined by single blanks: a word the list holds,\n"
      "or an entry put in its place, in the case the word was typed in ('Teh'\n"
      "gives 'The', 'NASA' stays), or a word the list lacks, kept, in capitals.\n"
      "\n"
      "By default each word's correction is chosen among its ranked candidates, as\n"
      "'quenvar suggest' ranks them, by the words beside it (sentences end at line\n"
      "ends and at '.', '!' and '?'), with the shipped tuned weights and context\n"
      "model: tuned.INI beside quenvar, else installed, and QuenvarContext.model\n"
      "beside the word list, unless --settings and --context name other files. A listed word is kept\n"
      "unless its neighbours make another entry far likelier; pieces of\n"
      "contractions ('didn', 'wasn') are words too.\n"
      "\n"
      "--as-window corrects as the window program does, byte for byte: with the\n"
      "weights of --settings, else the defaults, each word becomes the entry the\n"
      "exact look-up finds, else the best-scoring entry when its score reaches\n"
      "MinimumScore, each as the list spells it, else itself in capitals.\n"
      "--ranking score does the same with the tuned weights.\n"
      "\n"
      "--no-context puts in each word's first ranked suggestion alone, when the\n"
      "best score reaches MinimumScore and that suggestion lies within one typing\n"
      "slip, plus one for every four letters of the word; otherwise the word\n"
      "stays, in capitals, so that a name the list lacks is not replaced by a\n"
      "random entry.");
  AddInputFilesOption(*parser, options->inputs);
  AddJobsOption(*parser, options->jobs,
                "Threads recognizing lines; output keeps the input order (default: one per core)");
  AddRankingOptions(*parser, options->ranking);
  AddContextOptions(*parser, options->context);
  parser->add_flag("--as-window", options->as_window,
                   "Correct as the window program does: by score alone, with the\n"
                   "weights of --settings or the defaults, each word by itself");
  return {parser, [options, parser, &err](std::istream& in, std::ostream& out) {
            // Asks the parser whether the option was typed, not what value it holds: '--ranking
            // best' equals the default and could not be told from a missing option by its value.
            // The answer exists only after parsing, hence the check at run time.
            const auto given = [&](const char* option) { return parser->get_option(option)->count() > 0; };
            if (options->as_window && (given("--ranking") || given("--context") || given("--no-context"))) {
              throw CliError::Usage("--as-window takes no --ranking, --context or --no-context");
            }
            RunCorrect(*options, in, out, err);
          }};
}

}  // namespace quenvar
