#include "cli/tune_command.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/dictionary_options.h"
#include "cli/evaluation.h"
#include "cli/evaluation_report.h"
#include "cli/holdout_split.h"
#include "cli/parallel_correct.h"
#include "cli/text_table.h"
#include "cli/weight_options.h"
#include "cli/weight_search.h"
#include "cli/weights_command.h"
#include "engine/quenvar.h"
#include "settings/settings_file.h"

namespace quenvar {
namespace {

struct TuneOptions {
  DictionaryOptions dictionary;
  WeightOptions weights;
  std::vector<std::string> pairs_files;
  std::optional<std::string> out;
  int holdout = 20;
  uint32_t seed = 1;
  int restarts = 2;
  double time_limit = 0;
  unsigned jobs = DefaultJobs();
};

/// Checked before the search, which may take minutes, rather than after.
void CheckWritable(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path file(path);
  const bool exists = fs::exists(file, error);
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const bool writable = exists ? !fs::is_directory(file, error) && ::access(path.c_str(), W_OK) == 0
                               : ::access(folder.c_str(), W_OK) == 0;
  if (!writable) throw CliError::File("Unable to write to " + path);
}

std::string Share(const Tally& tally) {
  if (tally.Pairs() == 0) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.1f%% (%zu/%zu)", 100.0 * tally.CorrectShare(), tally.correct,
                tally.Pairs());
  return text;
}

std::string RoundLine(const SearchRound& round, size_t training_pairs) {
  char text[160];
  std::snprintf(text, sizeof text,
                "round %d, descent %d: best %.1f%% of training (%zu/%zu), %zu evaluations, %.0f s\n",
                round.round, round.descent + 1, 100.0 * round.best.CorrectShare(), round.best.correct,
                training_pairs, round.evaluations, round.seconds);
  return text;
}

struct TuneReport {
  size_t pairs_read = 0;
  size_t not_in_word_list = 0;
  size_t malformed = 0;
  size_t training = 0;
  size_t validation = 0;
  Tally start_training, start_validation, result_training, result_validation;
  SearchResult search;
  double seconds = 0;
};

std::string FormatTuneReport(const TuneReport& report, const TuneOptions& options) {
  std::string text = std::to_string(report.training + report.validation) + " usable pairs of " +
                     std::to_string(report.pairs_read) + " read (" +
                     std::to_string(report.not_in_word_list) +
                     " correct word not in the word list, " + std::to_string(report.malformed) +
                     " malformed): " + std::to_string(report.training) + " training, " +
                     std::to_string(report.validation) + " validation\n";
  TextTable table({false, false, false});
  table.AddRow({"correct", "training", "validation"});
  table.AddRow({"start", Share(report.start_training), Share(report.start_validation)});
  table.AddRow({"result", Share(report.result_training), Share(report.result_validation)});
  text += table.Format("");
  char search[200];
  std::snprintf(search, sizeof search,
                "search: %d descents, %d rounds, %zu evaluations, %.1f s on %u threads, seed %u%s\n",
                report.search.descents, report.search.rounds, report.search.evaluations,
                report.seconds, options.jobs, options.seed,
                report.search.stopped_by_time ? ", stopped by the time limit" : "");
  text += search;
  if (options.out) text += "written to " + *options.out + "\n";
  return text + "\n" + FormatWeights(report.search.weights);
}

TuneReport Tune(const TuneOptions& options, std::ostream& err) {
  const WeightSet start = EffectiveWeights(options.weights);
  if (options.out) CheckWritable(*options.out);
  PairsRead read = ReadPairFiles(options.pairs_files);
  QuenvarClass dictionary;
  LoadDictionary(options.dictionary, dictionary);

  TuneReport report;
  report.pairs_read = read.pairs.size() + read.malformed.size();
  report.malformed = read.malformed.size();
  UsablePairs usable = SplitByWordList(dictionary, std::move(read.pairs));
  report.not_in_word_list = usable.not_in_word_list.size();
  const HoldoutSplit split = SplitHoldout(std::move(usable.usable), options.holdout);
  if (split.training.empty()) throw CliError::File("no pairs to tune on");
  report.training = split.training.size();
  report.validation = split.validation.size();

  auto count = [&](const std::vector<WordPair>& pairs, const WeightSet& weights) {
    return CountOutcomes(dictionary, pairs, weights, options.jobs);
  };
  report.start_training = count(split.training, start);
  report.start_validation = count(split.validation, start);
  err << "start: " << Share(report.start_training) << " of training\n" << std::flush;

  const auto began = std::chrono::steady_clock::now();
  report.search = SearchWeights(
      start, [&](const WeightSet& weights) { return count(split.training, weights); },
      {options.seed, options.restarts, options.time_limit},
      [&](const SearchRound& round) { err << RoundLine(round, report.training) << std::flush; });
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  report.result_training = report.search.tally;
  report.result_validation = count(split.validation, report.search.weights);

  if (options.out) {
    try {
      SettingsFile(*options.out).WriteWeights(report.search.weights);
    } catch (const SettingsWriteError& error) {
      throw CliError::File(error.what());
    }
  }
  return report;
}

}  // namespace

Command AddTuneCommand(CLI::App& app, std::ostream& err) {
  auto options = std::make_shared<TuneOptions>();
  CLI::App* parser = app.add_subcommand(
      "tune", "Search for the weights that turn the most misspellings into their correct word");
  parser->footer(
      "Starts from the weights given by --settings and --set (else the defaults) and\n"
      "keeps the set that gets the most training pairs right, then the fewest wrong.\n"
      "Pairs are judged as by 'evaluate'. A share of them is held out: it never\n"
      "guides the search and shows how well the result carries over. Progress goes\n"
      "to standard error; the figures and the weights to standard output.");
  AddDictionaryOptions(*parser, options->dictionary);
  AddWeightOptions(*parser, options->weights);
  parser->add_option("PAIRS", options->pairs_files, "Files of misspelling<TAB>correct lines")
      ->required()
      ->option_text("...");
  parser->add_option("--out", options->out, "Also write the result to this settings file")
      ->type_name("FILE");
  parser->add_option("--holdout", options->holdout,
                     "Percent of the pairs held out for validation (default: 20)")
      ->option_text("PERCENT")
      ->check(CLI::Range(0, 90));
  parser->add_option("--seed", options->seed,
                     "Seed of the search's random choices (default: 1); the split\n"
                     "into training and validation does not depend on it")
      ->option_text("N");
  parser->add_option("--restarts", options->restarts,
                     "Descents from a shaken copy of the best set after the first\n(default: 2)")
      ->option_text("N")
      ->check(CLI::Range(0, 1000));
  parser->add_option("--time-limit", options->time_limit,
                     "Stop after the round that passes this many seconds (default: none)")
      ->option_text("SECONDS")
      ->check(CLI::Range(0.0, 1e9));
  parser->add_option("--jobs", options->jobs, "Threads recognizing pairs (default: one per core)")
      ->option_text("N")
      ->check(CLI::Range(1u, 1024u));
  return {parser, [options, &err](std::istream&, std::ostream& out) {
            out << FormatTuneReport(Tune(*options, err), *options);
          }};
}

}  // namespace quenvar
