#include "cli/explain_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/explanation_format.h"
#include "engine/quenvar.h"
#include "engine/word_explanation.h"

namespace quenvar {
namespace {

struct ExplainOptions : CommonOptions {
  std::vector<std::string> words;
  std::optional<size_t> top;
  bool json = false;
};

std::string Explain(const ExplainOptions& options) {
  const WeightSet weights = EffectiveWeights(options.weights);
  const QuenvarClass dictionary = LoadDictionary(options.dictionary);
  std::vector<WordExplanation> explanations;
  for (const std::string& word : options.words) {
    explanations.push_back(ExplainWord(dictionary, word, weights));
  }
  if (options.json) return FormatExplanationsJson(explanations, weights, options.top);
  std::string text;
  for (const WordExplanation& explanation : explanations) {
    if (!text.empty()) text += '\n';
    text += FormatExplanationText(explanation, weights, options.top);
  }
  return text;
}

}  // namespace

Command AddExplainCommand(CLI::App& app) {
  auto options = std::make_shared<ExplainOptions>();
  CLI::App* parser = AddSubcommand(
      app, "explain", "Show how each word is recognized: its candidates and their scores", *options);
  parser->footer(
      "Each WORD is recognized on its own, as one word of a line is: upper-cased and\n"
      "trimmed, looked up, and otherwise scored against every candidate from the\n"
      "letter lists of its first and last letter. The table shows each term of\n"
      "each candidate's score, in the order they are added.");
  parser->add_option("WORD", options->words, "Words to explain")->required()->option_text("...");
  parser->add_option("--top", options->top,
                     "Show only the N best candidates, best first (default: every\ncandidate, in scoring order)")
      ->option_text("N");
  parser->add_flag("--json", options->json, "Print the explanations as one JSON object");
  // Everything is worked out before anything is written, so an error leaves
  // standard output empty.
  return {parser, [options](std::istream&, std::ostream& out) { out << Explain(*options); }};
}

}  // namespace quenvar
