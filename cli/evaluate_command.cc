/*
 * Adds the evaluate subcommand, which reads pairs, loads the speller, sets aside the pairs that
 * cannot be judged, and judges the rest on several threads. Further passes over the same usable
 * pairs find how deep the correct word sits among the suggestions, first in score order and then,
 * if asked for, in ranked order. Everything is gathered in one EvaluationReport, printed as text
 * or JSON once it is complete.
 */
#include "cli/evaluate_command.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/evaluation_report_format.h"
#include "cli/parallel_lines.h"
#include "cli/progress_bar.h"
#include "cli/ranking_options.h"
#include "engine/quenvar.h"
#include "speller/speller.h"
#include "speller/shipped_files.h"
#include "tuning/evaluation.h"

namespace quenvar {
namespace {

// The initial values here are the defaults in force when an option is absent, since CLI11 leaves
// the bound variable alone then. The help texts repeat the 10 and the one-per-core rule by hand,
// so change both together.
struct EvaluateOptions : CommonOptions {
  RankingOptions ranking;
  std::vector<std::string> pairs_files;
  bool json = false;
  size_t failures = 10;
  unsigned jobs = DefaultJobs();
};

EvaluationReport Evaluate(const EvaluateOptions& options, std::ostream& err) {
  EvaluationReport report;
  const SettingsWeights weights = EffectiveWeights(options.weights);
  report.weights = weights.weights;
  report.ranking = weights.ranking;
  report.jobs = options.jobs;
  // Read ahead of the word list, so an unreadable pairs file ends the run before the costlier load
  // starts.
  PairsRead read = ReadPairsArguments(options.pairs_files);
  const Speller speller = LoadSpeller(options.dictionary, options.ranking, weights, err);
  const QuenvarClass& dictionary = speller.Dictionary();

  // Counted before the two moves below empty these vectors. The sum takes in the skipped pairs
  // too: 7 pairs and 1 malformed line give 8 read, of which 6 may be evaluated.
  report.pairs_read = read.pairs.size() + read.malformed.size();
  report.malformed = std::move(read.malformed);
  UsablePairs split = SplitByWordList(dictionary, std::move(read.pairs));
  report.not_in_word_list = std::move(split.not_in_word_list);
  // These pairs stay in split.usable and are judged like the others; the count merely explains
  // some of the misses.
  report.misspellings_in_word_list = CountMisspellingsInWordList(dictionary, split.usable);

  // The bar keeps quiet through the first second: most runs are over by then.
  ProgressBar bar(err, IsTerminal(err), "pairs", split.usable.size());
  // A steady clock, so that a change of the system time during the run cannot distort the speed.
  const auto start = std::chrono::steady_clock::now();
  const std::vector<PairResult> results =
      JudgePairs(dictionary, split.usable, report.weights, options.jobs,
                 [&](size_t done) { bar.Update(done); });
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Ranking is timed apart: the speed line is that of recognition alone.
  ProgressBar ranking_bar(err, IsTerminal(err), "pairs ranked", split.usable.size());
  const std::vector<uint8_t> depths =
      SuggestionDepths(dictionary, split.usable, report.weights, options.jobs,
                       [&](size_t done) { ranking_bar.Update(done); });
  report.tally = TallyOf(results, depths);
  // In score order report.ranked stays unset, which is how the formatters know to leave the ranked
  // figures out.
  if (options.ranking.order == SuggestionOrder::kBest) {
    ProgressBar ranked_bar(err, IsTerminal(err), "pairs with ranked suggestions", split.usable.size());
    const std::vector<uint8_t> ranked_depths = SuggestionDepths(
        [&](std::string_view word, size_t count) { return speller.RankedEntries(word, count); },
        split.usable, options.jobs, [&](size_t done) { ranked_bar.Update(done); });
    // Reuses the recognition results, so the ranked tally differs from the plain one in its top-N
    // counts alone; ranking does not alter what recognition gave.
    report.ranked = TallyOf(results, ranked_depths);
  }
  report.failures = MostFrequentFailures(split.usable, results, options.failures);
  return report;
}

}  // namespace

Command AddEvaluateCommand(CLI::App& app, std::ostream& err) {
  // Shared because the parser writes into these options and the returned handler reads them after
  // this function has returned. The handler's copy of the pointer keeps them alive; `err` is held
  // by plain reference and must outlive the Command.
  auto options = std::make_shared<EvaluateOptions>();
  CLI::App* parser = AddSubcommand(
      app, "evaluate", "Count how often recognition turns each misspelling into its correct word",
      *options);
  parser->footer(
      "Each line of a PAIRS file holds a misspelling, a TAB and the correct word.\n"
      "The misspelling is recognized as 'correct' recognizes a line, and the result\n"
      "compared with the correct word ignoring letter case: correct when equal,\n"
      "unchanged when it is the misspelling's own words, wrong otherwise. Pairs\n"
      "whose correct word is not in the word list, and malformed lines, are skipped.\n"
      "\n"
      "top-N counts the pairs whose correct word is among the first N suggestions\n"
      "that 'quenvar suggest' gives (best score first, ties in word-list order; a\n"
      "word in the list is its own only suggestion). It ignores MinimumScore, so\n"
      "top-1 can exceed correct. A misspelling of several words counts when one\n"
      "choice per word, among its first N suggestions and the word as typed,\n"
      "joined with single blanks, spells the correct text.\n"
      "\n"
      "With --ranking best (the default) the ranked top-N follow, counted in the\n"
      "order 'quenvar suggest' gives by default: the 20 best by score re-ordered by\n"
      "score gap, typing slips and how often words are used.\n"
      "\n"
      "The tuned weights installed with quenvar: --settings " + InstalledFile(kTunedSettingsName));
  AddPairsFilesOption(*parser, options->pairs_files);
  parser->add_flag("--json", options->json, "Print the findings as one JSON object");
  parser->add_option("--failures", options->failures,
                     "How many of the most frequent failures to list (default: 10)")
      ->option_text("N");
  AddJobsOption(*parser, options->jobs, "Threads recognizing pairs (default: one per core)");
  AddRankingOptions(*parser, options->ranking);
  return {parser, [options, &err](std::istream&, std::ostream& out) {
            // The whole report is built before the first write to `out`, so a run that throws
            // leaves standard output empty.
            const EvaluationReport report = Evaluate(*options, err);
            out << (options->json ? FormatReportJson(report) : FormatReportText(report));
          }};
}

}  // namespace quenvar
