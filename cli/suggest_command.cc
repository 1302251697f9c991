#include "cli/suggest_command.h"

#include <CLI/CLI.hpp>

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/input_files.h"
#include "cli/json_output.h"
#include "cli/parallel_lines.h"
#include "cli/ranking_options.h"
#include "engine/split_words.h"
#include "speller/shipped_files.h"
#include "speller/speller.h"
#include "speller/vocabularies.h"

namespace quenvar {
namespace {

constexpr size_t kDefaultTop = 5;
/// Pieces of a long line: large enough that cutting costs nothing, small
/// enough that a few per thread take little memory.
constexpr size_t kPieceBytes = size_t{1} << 16;

struct SuggestOptions : CommonOptions {
  RankingOptions ranking;
  unsigned jobs = DefaultJobs();
  std::vector<std::string> inputs;
  size_t top = kDefaultTop;
  bool json = false;
  /// Names or paths of the vocabularies whose words are passed over, comma
  /// separated ("prose" for the prose ones), or "none"; empty: the user's own.
  std::string vocabularies;
};

/// The vocabularies `options` choose, with the user's own unless "none".
/// By default only the user's own: a misspelling that a rare word of a large
/// list happens to spell would get no suggestions, and a program asking for
/// suggestions wants them for every word the list lacks. One the user named
/// that cannot be read is a warning.
Vocabularies ChosenVocabularies(const SuggestOptions& options, std::ostream& err) {
  if (options.vocabularies == "none") return {};
  const std::string word_list =
      options.dictionary.words_file.empty() ? DefaultWordListPath() : options.dictionary.words_file;
  std::vector<std::string> names;
  for (std::string_view rest = options.vocabularies; !rest.empty();) {
    const size_t comma = rest.find(',');
    const std::string_view name = rest.substr(0, comma);
    if (name == "prose") {
      names.insert(names.end(), std::begin(kProseVocabularies), std::end(kProseVocabularies));
    } else if (!name.empty()) {
      names.emplace_back(name);
    }
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  std::vector<std::string> warnings;
  Vocabularies vocabularies = LoadVocabularies(word_list, names, UserVocabularyFolder(), warnings);
  for (const std::string& warning : warnings) err << "quenvar: warning: " << warning << '\n';
  return vocabularies;
}

/// Where a word stands, for programs that put a menu beside it.
struct WordPlace {
  const std::string& file;
  size_t line = 0;
  size_t column = 0;  ///< byte offset in the line, from 1
};

std::string SuggestionsText(std::string_view word, const std::vector<CasedSuggestion>& suggestions) {
  std::string text(word);
  for (const CasedSuggestion& suggestion : suggestions) {
    text += '\t';
    text += suggestion.text;
  }
  return text + '\n';
}

std::string SuggestionsJson(std::string_view word, const std::vector<CasedSuggestion>& suggestions,
                            const WordPlace& place) {
  using Json = nlohmann::ordered_json;
  Json list = Json::array();
  for (const CasedSuggestion& suggestion : suggestions) {
    list.push_back({{"word", suggestion.text}, {"score", suggestion.entry.score}});
  }
  return DumpJsonLine({{"file", place.file},
                       {"line", place.line},
                       {"column", place.column},
                       {"word", word},
                       {"suggestions", list}});
}

/// The suggestions for `word` in the order chosen: ranked, they follow the
/// typed word's letter case, as a program that puts one in the word's place
/// needs; in score order they stay as listed.
std::vector<CasedSuggestion> Shown(const Speller& speller, std::string_view word, size_t top,
                                   SuggestionOrder order) {
  if (order == SuggestionOrder::kBest) return speller.Suggest(word, top);
  std::vector<CasedSuggestion> shown;
  for (const Suggestion& suggestion : speller.Dictionary().Suggest(word, top, speller.Weights())) {
    shown.push_back({std::string(suggestion.text), suggestion});
  }
  return shown;
}

/// One output line for each word of `piece` that the word list lacks.
std::string SuggestionLines(const Speller& speller, const SuggestOptions& options, const LinePiece& piece,
                            const std::string& file) {
  std::string text;
  ForEachWord(piece.text, [&](std::string_view word) {
    if (speller.IsRight(word)) return;
    const std::vector<CasedSuggestion> suggestions = Shown(speller, word, options.top, options.ranking.order);
    const size_t column = piece.offset + static_cast<size_t>(word.data() - piece.text.data()) + 1;
    const WordPlace place{file, piece.number, column};
    text += options.json ? SuggestionsJson(word, suggestions, place) : SuggestionsText(word, suggestions);
  });
  return text;
}

void RunSuggest(const SuggestOptions& options, std::istream& in, std::ostream& out,
                std::ostream& err) {
  const SettingsWeights weights = EffectiveWeights(options.weights);
  const std::vector<std::string> inputs = CheckedInputs(options.inputs);
  const Speller listed = LoadSpeller(options.dictionary, options.ranking, weights, err);
  const Speller speller(listed.Words(), weights, ChosenVocabularies(options, err));
  // Lines are suggested for on several threads and written in input order,
  // as they are read, so memory stays flat; a long line goes in pieces, so
  // one of any length takes all the threads and little memory.
  ReadInputs(inputs, in, [&](std::istream& input, const std::string& name) {
    TransformLines([&](const LinePiece& piece) { return SuggestionLines(speller, options, piece, name); }, input,
                   out, options.jobs, kPieceBytes);
  });
}

}  // namespace

Command AddSuggestCommand(CLI::App& app, std::ostream& err) {
  auto options = std::make_shared<SuggestOptions>();
  CLI::App* parser = AddSubcommand(
      app, "suggest", "List the best entries for every word that is not in the word list", *options);
  parser->footer(
      "Words are cut from each line as 'correct' cuts them: runs of the letters A to\n"
      "Z, a to z counting as A to Z. A word the word list holds, in any letter case,\n"
      "is passed over, and so is one that a vocabulary accepts: by default only your\n"
      "own, in $XDG_CONFIG_HOME/quenvar/vocabularies. --vocabularies adds others\n"
      "(names or paths, comma separated; 'prose' for those beside the word list that\n"
      "the Enchant provider uses: american-english-large, american-english-cspell\n"
      "and the names of american-english-names, written capitalised); 'none' is the\n"
      "word list alone. Suggestions come from the word list alone. Every other word\n"
      "gets one line: the word as it stands in the input, in its own letter case,\n"
      "then its suggestions, each after a TAB; a word without candidates stands\n"
      "alone. Each occurrence of a word gets its line.\n"
      "\n"
      "--ranking best (the default) takes the 20 best entries by score and puts\n"
      "first those nearest in typing slips and most often used, leaving out the\n"
      "entries of QuenvarNeverSuggest.txt; suggestions follow the typed word's case\n"
      "('Teh' gets 'The', 'TEH' gets 'THE'; a name keeps its capitals). The ranking\n"
      "weights are read from section [Ranking] of --settings and set by --set.\n"
      "--ranking score lists them by score alone, best first, ties in word-list\n"
      "order, spelled as in the word list: MinimumScore cuts nothing, so the first\n"
      "is what 'correct' puts in whenever it replaces the word.\n"
      "\n"
      "--json writes one JSON object per word and line (JSON Lines): file ('-' for\n"
      "standard input), line, column (the word's first byte, from 1), word, and the\n"
      "suggestions, each with its word and score.");
  AddInputFilesOption(*parser, options->inputs);
  parser->add_option("--top", options->top, "Suggestions per word, at most (default: 5)")
      ->option_text("N")
      ->check(CLI::PositiveNumber);
  parser->add_flag("--json", options->json, "Write JSON Lines, with scores and places");
  parser->add_option("--vocabularies", options->vocabularies,
                     "Vocabularies whose words are right too, comma separated ('prose' for the prose ones), or 'none' (default: your own)")
      ->option_text("LIST");
  AddJobsOption(*parser, options->jobs,
                "Threads suggesting for lines; output keeps the input order (default: one per core)");
  AddRankingOptions(*parser, options->ranking);
  return {parser, [options, &err](std::istream& in, std::ostream& out) {
            RunSuggest(*options, in, out, err);
          }};
}

}  // namespace quenvar
