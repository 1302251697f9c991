/*
 * Registers the explain subcommand and works out its output. AddExplainCommand binds the command
 * line to a shared ExplainOptions and returns a callback; when that runs, Explain loads one
 * Speller, explains the words in the order given and turns them into text or JSON. With the best
 * ranking order, both forms also carry the result of a second stage, which RankingOf asks the same
 * Speller for.
 */
#include "cli/explain_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/explanation_format.h"
#include "cli/json_output.h"
#include "cli/ranking_format.h"
#include "cli/ranking_options.h"
#include "engine/word_explanation.h"
#include "speller/speller.h"

namespace quenvar {
namespace {

struct ExplainOptions : CommonOptions {
  RankingOptions ranking;
  std::vector<std::string> words;
  // Unset without --top, which keeps scoring order; a number sorts best first.
  std::optional<size_t> top;
  bool json = false;
};

/// The ranking stage for `explanation`'s word; none for a word found as it
/// stands.
std::vector<RankedCandidate> RankingOf(const Speller& speller, const WordExplanation& explanation) {
  // An exact word returns before Rank. The limit below is kRankedCandidates whatever --top says,
  // so --top shortens the score table but not the ranking.
  if (explanation.exact) return {};
  return speller.Rank(explanation.word, kRankedCandidates);
}

std::string ExplainJson(const Speller& speller, const std::vector<WordExplanation>& explanations,
                        const ExplainOptions& options) {
  nlohmann::ordered_json json = ExplanationsJson(explanations, speller.Weights(), options.top);
  if (options.ranking.order != SuggestionOrder::kBest) return DumpJson(json);
  json["ranking_weights"] = RankingWeightsJson(speller.Ranking());
  // Relies on ExplanationsJson keeping one entry per explanation in the same order. Even a word
  // found exactly gets a ranked key here, whereas the text form leaves its ranking table out.
  for (size_t i = 0; i < explanations.size(); ++i) {
    json["words"][i]["ranked"] = RankingJson(RankingOf(speller, explanations[i]));
  }
  return DumpJson(json);
}

std::string Explain(const ExplainOptions& options, std::ostream& err) {
  const Speller speller = LoadSpeller(options.dictionary, options.ranking, EffectiveWeights(options.weights), err);
  std::vector<WordExplanation> explanations;
  for (const std::string& word : options.words) {
    explanations.push_back(ExplainWord(speller.Dictionary(), word, speller.Weights()));
  }
  if (options.json) return ExplainJson(speller, explanations, options);
  std::string text;
  for (const WordExplanation& explanation : explanations) {
    // A blank line goes between words, not before the first or after the last.
    if (!text.empty()) text += '\n';
    text += FormatExplanationText(explanation, speller.Weights(), options.top);
    if (options.ranking.order == SuggestionOrder::kBest && !explanation.exact &&
        !explanation.prepared.empty()) {
      text += FormatRankingText(RankingOf(speller, explanation), speller.Ranking());
    }
  }
  return text;
}

}  // namespace

Command AddExplainCommand(CLI::App& app, std::ostream& err) {
  // CLI11 keeps references to these fields and fills them while parsing, after this function has
  // returned. The callback's copy of the shared pointer keeps them alive, so the returned Command
  // has to outlive parsing; err is captured by reference and must live as long.
  auto options = std::make_shared<ExplainOptions>();
  CLI::App* parser = AddSubcommand(
      app, "explain", "Show how each word is recognized: its candidates and their scores", *options);
  parser->footer(
      "Each WORD is recognized on its own, as one word of a line is: upper-cased and\n"
      "trimmed, looked up, and otherwise scored against every candidate from the\n"
      "letter lists of its first and last letter. The table shows each term of\n"
      "each candidate's score, in the order they are added.\n"
      "\n"
      "With --ranking best (the default), a second table shows how suggestions are\n"
      "ranked: the 20 best candidates by score, each with its score gap to the best,\n"
      "its distance in typing slips (a swap of neighbours counts once), how often it\n"
      "is used (20*log10 of its count), and the value they add up to, highest first.");
  parser->add_option("WORD", options->words, "Words to explain")->required()->option_text("...");
  parser->add_option("--top", options->top,
                     "Show only the N best candidates, best first (default: every\ncandidate, in scoring order)")
      ->option_text("N");
  parser->add_flag("--json", options->json, "Print the explanations as one JSON object");
  AddRankingOptions(*parser, options->ranking);
  // Everything is worked out before anything is written, so an error leaves
  // standard output empty.
  return {parser, [options, &err](std::istream&, std::ostream& out) { out << Explain(*options, err); }};
}

}  // namespace quenvar
