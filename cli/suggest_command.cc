#include "cli/suggest_command.h"

#include <CLI/CLI.hpp>

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/input_files.h"
#include "cli/json_output.h"
#include "engine/quenvar.h"
#include "engine/split_words.h"

namespace quenvar {
namespace {

constexpr size_t kDefaultTop = 5;

struct SuggestOptions : CommonOptions {
  std::vector<std::string> inputs;
  size_t top = kDefaultTop;
  bool json = false;
};

/// Where a word stands, for programs that put a menu beside it.
struct WordPlace {
  const std::string& file;
  size_t line = 0;
  size_t column = 0;  ///< byte offset in the line, from 1
};

std::string SuggestionsText(std::string_view word, const std::vector<Suggestion>& suggestions) {
  std::string text(word);
  for (const Suggestion& suggestion : suggestions) {
    text += '\t';
    text += suggestion.text;
  }
  return text + '\n';
}

std::string SuggestionsJson(std::string_view word, const std::vector<Suggestion>& suggestions,
                            const WordPlace& place) {
  using Json = nlohmann::ordered_json;
  Json list = Json::array();
  for (const Suggestion& suggestion : suggestions) {
    list.push_back({{"word", suggestion.text}, {"score", suggestion.score}});
  }
  return DumpJsonLine({{"file", place.file},
                       {"line", place.line},
                       {"column", place.column},
                       {"word", word},
                       {"suggestions", list}});
}

/// One output line for each word of each input line that the word list
/// lacks, written as the input is read, so memory stays flat.
void SuggestLines(const QuenvarClass& dictionary, const WeightSet& weights,
                  const SuggestOptions& options, std::istream& in, const std::string& name,
                  std::ostream& out) {
  std::string line;
  size_t number = 0;
  while (out && std::getline(in, line)) {
    ++number;  // a CR before the LF is no letter, so it never reaches a word
    std::string text;
    ForEachWord(line, [&](std::string_view word) {
      if (dictionary.IndexOf(word)) return;
      const std::vector<Suggestion> suggestions = dictionary.Suggest(word, options.top, weights);
      const WordPlace place{name, number, static_cast<size_t>(word.data() - line.data()) + 1};
      text += options.json ? SuggestionsJson(word, suggestions, place)
                           : SuggestionsText(word, suggestions);
    });
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
}

void RunSuggest(const SuggestOptions& options, std::istream& in, std::ostream& out) {
  const WeightSet weights = EffectiveWeights(options.weights);
  const std::vector<std::string> inputs = CheckedInputs(options.inputs);
  const QuenvarClass dictionary = LoadDictionary(options.dictionary);
  ReadInputs(inputs, in, [&](std::istream& input, const std::string& name) {
    SuggestLines(dictionary, weights, options, input, name, out);
  });
}

}  // namespace

Command AddSuggestCommand(CLI::App& app) {
  auto options = std::make_shared<SuggestOptions>();
  CLI::App* parser = AddSubcommand(
      app, "suggest", "List the best entries for every word that is not in the word list", *options);
  parser->footer(
      "Words are cut from each line as 'correct' cuts them: runs of the letters A to\n"
      "Z, a to z counting as A to Z. A word the word list holds, in any letter case,\n"
      "is passed over. Every other word gets one line: the word as it stands in the\n"
      "input, in its own letter case, then its suggestions as the word list spells\n"
      "them, each after a TAB; a word without candidates stands alone. Each\n"
      "occurrence of a word gets its line.\n"
      "\n"
      "Suggestions are ranked by score, best first, ties in word-list order.\n"
      "MinimumScore cuts nothing, so the first suggestion is what 'correct' puts in\n"
      "whenever it replaces the word.\n"
      "\n"
      "--json writes one JSON object per word and line (JSON Lines): file ('-' for\n"
      "standard input), line, column (the word's first byte, from 1), word, and the\n"
      "suggestions, each with its word and score.");
  AddInputFilesOption(*parser, options->inputs);
  parser->add_option("--top", options->top, "Suggestions per word, at most (default: 5)")
      ->option_text("N")
      ->check(CLI::PositiveNumber);
  parser->add_flag("--json", options->json, "Write JSON Lines, with scores and places");
  return {parser, [options](std::istream& in, std::ostream& out) {
            RunSuggest(*options, in, out);
          }};
}

}  // namespace quenvar
