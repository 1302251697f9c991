/*
 * Searches for the weights that correct the most misspellings, fits the ranking and context
 * weights on top of them, and prints or saves the result. The command's handler picks one of two
 * paths: Tune() for the whole run, or TuneContextOnly() when the other weights stay as given. Both
 * fill a TuneReport step by step, and the Format functions turn it into text once the work is
 * done. The order of the steps matters, since each fit works with the weights settled before it.
 * Progress and warnings go to the error stream, the report to the output stream.
 */
#include "cli/tune_command.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/context_options.h"
#include "cli/context_tune.h"
#include "cli/parallel_lines.h"
#include "cli/text_table.h"
#include "engine/quenvar.h"
#include "settings/settings_file.h"
#include "speller/shipped_files.h"
#include "tuning/cross_validation.h"
#include "tuning/evaluation.h"
#include "tuning/holdout_split.h"
#include "cli/ranking_format.h"
#include "cli/ranking_options.h"
#include "speller/speller.h"
#include "tuning/linear_judge.h"
#include "tuning/ranking_fit.h"
#include "tuning/weight_search.h"

namespace quenvar {
namespace {

// Filled by the parser and then read by the handler. The initial values are the defaults that the
// option descriptions state, and a time limit of 0 means none.
struct TuneOptions : CommonOptions {
  RankingOptions ranking;
  ContextOptions context;
  std::vector<std::string> sentences;  ///< empty, or the right file and the typed one
  bool context_only = false;
  std::vector<std::string> pairs_files;
  std::optional<std::string> out;
  int holdout = 0;
  uint32_t folds = 5;
  uint32_t seed = 1;
  int restarts = 6;
  double time_limit = 0;
  unsigned jobs = DefaultJobs();
};

/// Checked before the search, which may take minutes, rather than after.
void CheckWritable(const std::string& path) {
  namespace fs = std::filesystem;
  // With an error code these calls do not throw. A path that cannot be examined counts as not
  // existing, and the access check on its folder then decides.
  std::error_code error;
  const fs::path file(path);
  const bool exists = fs::exists(file, error);
  // A bare file name has an empty parent path, which access() would refuse, so the current folder
  // stands in for it.
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  // An existing target must be a writable file and not a folder; a new one needs a folder in which
  // it can be created.
  const bool writable = exists ? !fs::is_directory(file, error) && ::access(path.c_str(), W_OK) == 0
                               : ::access(folder.c_str(), W_OK) == 0;
  if (!writable) throw CliError::File("Unable to write to " + path);
}

// The result holds at most 255 bytes, and snprintf cuts off the rest, so text of unknown length,
// such as a path, is joined with + instead. The values go through C varargs: strings have to be
// passed as c_str().
std::string Format(const char* format, auto... values) {
  char text[256];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

/// "88.4% (3402/3848)", or "-" for no pairs.
std::string Share(size_t part, size_t whole) {
  if (whole == 0) return "-";
  return Format("%.1f%% (%zu/%zu)", PercentOf(part, whole), part, whole);
}

/// The figures of a set on some pairs: correct, then the suggestion depths.
std::string Figures(const Tally& tally) {
  return Format("%s correct, top-1 %.1f%%, top-3 %.1f%%, top-5 %.1f%%",
                Share(tally.correct, tally.Pairs()).c_str(), PercentOf(tally.top1, tally.Pairs()),
                PercentOf(tally.top3, tally.Pairs()), PercentOf(tally.top5, tally.Pairs()));
}

std::string SpreadText(const FoldSpread& spread) {
  return Format("%.1f%% ± %.1f", spread.mean, spread.deviation);
}

/// The set tune settles on and how it came by it.
struct FinalSet {
  SearchResult search;
  std::string how;
};

// Collects everything the report prints. `given` has to be set first, because FinalWeights() falls
// back on it for whichever of `ranking` and `context` was not fitted. `folds` stays empty when a
// single search ran.
struct TuneReport {
  size_t pairs_read = 0;
  size_t not_in_word_list = 0;
  size_t malformed = 0;
  size_t tuned_on = 0;  ///< pairs the searches and the choice of the final set see
  size_t test = 0;      ///< pairs held out from all of it
  Tally start;          ///< the start set on the pairs tuned on
  std::vector<FoldResult> folds;
  FinalSet final_set;
  Tally final_tuned_on;
  Tally final_test;
  int searches = 0;
  int descents = 0;
  int rounds = 0;
  size_t evaluations = 0;
  bool stopped_by_time = false;
  double seconds = 0;
  std::optional<RankingFolds> ranking;
  std::optional<ContextFitReport> context;
  SettingsWeights given;  ///< the weights tune started from, kept where it fits none
};

// Folds are indexed from 0 and shown from 1. Without folds the result is empty, and
// FormatTuneReport() then leaves out the blank line after the table as well.
std::string FoldsText(const std::vector<FoldResult>& folds) {
  if (folds.empty()) return "";
  TextTable table({true, false, false, false, false});
  table.AddRow({"fold", "searched on", "held out", "top-1 held out", "top-5 held out"});
  // One percentage per fold, so the mean row gives each fold the same weight whatever its size: 5
  // of 10 correct in one fold and 30 of 30 in another average 75%, although 35 of 40 would be
  // 87.5%.
  std::vector<double> correct, top1, top5;
  for (size_t f = 0; f < folds.size(); ++f) {
    const Tally& training = folds[f].search.tally;
    const Tally& held = folds[f].held_out;
    table.AddRow({std::to_string(f + 1), Share(training.correct, training.Pairs()),
                  Share(held.correct, held.Pairs()), Format("%.1f%%", PercentOf(held.top1, held.Pairs())),
                  Format("%.1f%%", PercentOf(held.top5, held.Pairs()))});
    correct.push_back(PercentOf(held.correct, held.Pairs()));
    top1.push_back(PercentOf(held.top1, held.Pairs()));
    top5.push_back(PercentOf(held.top5, held.Pairs()));
  }
  table.AddRow({"mean", "", SpreadText(SpreadOf(correct)), SpreadText(SpreadOf(top1)),
                SpreadText(SpreadOf(top5))});
  const FoldSpread spread = SpreadOf(correct);
  return table.Format("") +
         Format("cross-validated: %.1f%% correct held out, mean ± standard deviation of %zu "
                "folds (%.1f%% to %.1f%%)\n",
                spread.mean, folds.size(), spread.lowest, spread.highest);
}

std::string RankingShare(size_t part, size_t whole) {
  return Format("%.1f%%", PercentOf(part, whole));
}

std::string RankingWeightsText(const RankingWeights& ranking) {
  return Format("ScoreGap=%d EditDistance=%d Frequency=%d Capitals=%d", ranking.ScoreGap, ranking.EditDistance,
                ranking.Frequency, ranking.Capitals);
}

// Shows the fold table just when there are held-out results, and the test line just when test
// cases exist. `chosen_fold` counts from 0 and is printed from 1; when it is not set, the weights
// come from the fit on all cases.
std::string RankingFitText(const RankingFolds& fit) {
  std::string text = "ranking: fitted to the " + std::to_string(fit.cases) +
                     " one-word pairs whose right word is among the 20 best by score\n";
  if (!fit.held_out.empty()) {
    TextTable table({true, false, false, false, false});
    table.AddRow({"fold", "weights", "top-1 held out", "top-3 held out", "top-5 held out"});
    std::vector<double> top1, top3, top5;
    for (size_t f = 0; f < fit.held_out.size(); ++f) {
      const RankingTally& held = fit.held_out[f];
      table.AddRow({std::to_string(f + 1), RankingWeightsText(fit.fold_weights[f]),
                    RankingShare(held.top1, held.cases), RankingShare(held.top3, held.cases),
                    RankingShare(held.top5, held.cases)});
      top1.push_back(PercentOf(held.top1, held.cases));
      top3.push_back(PercentOf(held.top3, held.cases));
      top5.push_back(PercentOf(held.top5, held.cases));
    }
    table.AddRow({"mean", "", SpreadText(SpreadOf(top1)), SpreadText(SpreadOf(top3)),
                  SpreadText(SpreadOf(top5))});
    text += table.Format("");
  }
  const std::string how = fit.chosen_fold ? "fold " + std::to_string(*fit.chosen_fold + 1) + "'s fit, the best held out"
                                          : "the fit on all " + std::to_string(fit.cases) + " cases";
  text += "ranking weights: " + how + ": " + RankingWeightsText(fit.chosen) + "\n";
  if (fit.test_cases > 0) {
    text += Format("  on the %zu test cases: top-1 %s, top-5 %s (the start ranking: top-1 %s, top-5 %s)\n",
                   fit.test_cases, RankingShare(fit.chosen_on_test.top1, fit.test_cases).c_str(),
                   RankingShare(fit.chosen_on_test.top5, fit.test_cases).c_str(),
                   RankingShare(fit.start_on_test.top1, fit.test_cases).c_str(),
                   RankingShare(fit.start_on_test.top5, fit.test_cases).c_str());
  }
  return text;
}

/// What tune settled on: the searched eleven, and the ranking and context
/// weights fitted, or else as given.
SettingsWeights FinalWeights(const TuneReport& report) {
  // In a context-only run the search result holds the given weights, put there by
  // TuneContextOnly(), so this works for both paths.
  return {report.final_set.search.weights, report.ranking ? report.ranking->chosen : report.given.ranking,
          report.context ? report.context->chosen : report.given.context};
}

/// Whether tune's result has more than the eleven weights: the ranking's
/// and the context's, which suggestions by ranking read.
bool WithRanking(const TuneReport& report) { return report.ranking || report.context; }

/// The settings text of what tune settled on.
std::string ResultText(const TuneReport& report) {
  // Chooses between the short and the long form by the same test as WriteTuned(), so the printed
  // text and the saved file cover the same groups of weights.
  const SettingsWeights final_weights = FinalWeights(report);
  if (!WithRanking(report)) return NewSettingsText(final_weights.weights);
  return NewSettingsText(final_weights.weights, final_weights.ranking, final_weights.context);
}

// The usable pairs are those tuned on plus those held out, while the number read also includes the
// malformed ones. The settings text comes last, after a blank line.
std::string FormatTuneReport(const TuneReport& report, const TuneOptions& options) {
  std::string text = std::to_string(report.tuned_on + report.test) + " usable pairs of " +
                     std::to_string(report.pairs_read) + " read (" +
                     std::to_string(report.not_in_word_list) +
                     " correct word not in the word list, " + std::to_string(report.malformed) +
                     " malformed): " + std::to_string(report.tuned_on) + " tuned on, " +
                     std::to_string(report.test) + " held out for testing\n";
  text += "start: " + Figures(report.start) + "\n\n";
  text += FoldsText(report.folds);
  if (!report.folds.empty()) text += "\n";
  text += "final set: " + report.final_set.how + "\n";
  text += "  on the " + std::to_string(report.tuned_on) + " pairs tuned on: " +
          Figures(report.final_tuned_on) + "\n";
  if (report.test > 0) {
    text += "  on the " + std::to_string(report.test) + " test pairs: " + Figures(report.final_test) + "\n";
  }
  text += Format("search: %d %s, %d descents, %d rounds, %zu evaluations, %.1f s on %u "
                 "threads, seed %u%s\n",
                 report.searches, report.searches == 1 ? "search" : "searches", report.descents, report.rounds, report.evaluations,
                 report.seconds, options.jobs, options.seed,
                 report.stopped_by_time ? ", stopped by the time limit" : "");
  if (report.ranking) text += "\n" + RankingFitText(*report.ranking);
  if (report.context) text += "\n" + ContextFitText(*report.context);
  if (options.out) text += "written to " + *options.out + "\n";
  return text + "\n" + ResultText(report);
}

// Relies on `context` being set, which TuneContextOnly() does before it returns.
std::string FormatContextOnlyReport(const TuneReport& report, const TuneOptions& options) {
  std::string text = ContextFitText(*report.context);
  if (options.out) text += "written to " + *options.out + "\n";
  return text + "\n" + ResultText(report);
}

// The descent counts from 0 in `round` and is shown from 1.
std::string RoundLine(const std::string& search, const SearchRound& round) {
  const size_t pairs = round.best.Pairs();
  return Format("%s, round %d, descent %d: best %.1f%% (%zu/%zu), top-5 %.1f%%, %zu evaluations, "
                "%.0f s\n",
                search.c_str(), round.round, round.descent + 1, 100.0 * round.best.CorrectShare(),
                round.best.correct, pairs, PercentOf(round.best.top5, pairs), round.evaluations,
                round.seconds);
}

// Called once for each search, so the totals cover all folds. One search that ran out of time is
// enough to mark the whole run as stopped.
void AddSearch(TuneReport& report, const SearchResult& search) {
  ++report.searches;
  report.descents += search.descents;
  report.rounds += search.rounds;
  report.evaluations += search.evaluations;
  report.stopped_by_time = report.stopped_by_time || search.stopped_by_time;
}

/// The usable pairs of `read`, the pairs tuned on first and then the test
/// pairs held out from them, with their counts in `report`; throws CliError
/// when too few are left to tune on.
std::vector<WordPair> TuningPairs(PairsRead read, const QuenvarClass& dictionary, const TuneOptions& options,
                                  TuneReport& report) {
  // Counted before the pairs are moved away below. With 95 well-formed and 5 malformed pairs, 100
  // were read; if 10 of the 95 have a right word that the list lacks, 85 are usable.
  report.pairs_read = read.pairs.size() + read.malformed.size();
  report.malformed = read.malformed.size();
  UsablePairs usable = SplitByWordList(dictionary, std::move(read.pairs));
  report.not_in_word_list = usable.not_in_word_list.size();
  // The test share leaves before anything else sees the pairs, so neither the folds nor the choice
  // among them can draw on it.
  HoldoutSplit split = SplitHoldout(std::move(usable.usable), options.holdout);
  if (split.training.empty()) throw CliError::File("no pairs to tune on");
  // Each fold needs a pair of its own to hold out: 4 pairs cannot fill 5 folds. The empty case is
  // caught above, with a plainer message.
  if (split.training.size() < options.folds) {
    throw CliError::File(std::to_string(split.training.size()) + " pairs are too few for " +
                         std::to_string(options.folds) + " folds");
  }
  report.tuned_on = split.training.size();
  report.test = split.validation.size();
  // Callers depend on this order: the first `tuned_on` pairs are the ones tuned on and the rest
  // are the test pairs, so plain index ranges can tell them apart.
  std::vector<WordPair> pairs = std::move(split.training);
  pairs.insert(pairs.end(), std::make_move_iterator(split.validation.begin()),
               std::make_move_iterator(split.validation.end()));
  return pairs;
}

/// Searches for the final set from `start` on the pairs `tuned_on`, by the
/// folds of the cross-validation or in one search, into `report`.
void SearchFinalSet(const LinearJudge& judge, const std::vector<uint32_t>& tuned_on, const WeightSet& start,
                    const TuneOptions& options, TuneReport& report, std::ostream& err) {
  const bool cross_validate = options.folds > 1;
  // The limit is for the whole run and is shared out evenly: 100 seconds over 5 folds give each
  // search 20. A limit of 0 stays 0.
  const SearchSettings settings{options.seed, options.restarts,
                                options.time_limit / (cross_validate ? options.folds : 1)};
  // A steady clock, so a change of the system time during a long run does not distort the seconds
  // reported.
  const auto began = std::chrono::steady_clock::now();
  if (cross_validate) {
    // The seed is not passed here, so changing --seed alters the search but leaves the folds as
    // they were.
    const std::vector<uint32_t> fold_of = AssignFolds(tuned_on.size(), options.folds);
    // The first callback judges a set of weights on the pairs chosen by index; the second reports
    // each round, flushed so that progress shows while a search is still running.
    report.folds = CrossValidate(
        [&](const WeightSet& weights, std::span<const uint32_t> which) {
          return judge.Count(weights, which, options.jobs);
        },
        tuned_on, fold_of, options.folds, start, settings,
        [&](uint32_t fold, const SearchRound& round) {
          err << RoundLine("fold " + std::to_string(fold + 1) + "/" + std::to_string(options.folds),
                           round)
              << std::flush;
        });
    for (const FoldResult& fold : report.folds) AddSearch(report, fold.search);
    // The winning fold's weights are taken as they are, with no further search on all pairs. They
    // were thus chosen by results on pairs which that search had not used.
    const size_t best = BestHeldOut(report.folds);
    report.final_set.search = report.folds[best].search;
    report.final_set.how = "fold " + std::to_string(best + 1) + "'s result, the best held out";
  } else {
    // Here `report.folds` stays empty, so the report has no fold table and no held-out figures;
    // the set is judged on the very pairs it was fitted to.
    report.final_set.search = SearchWeights(
        start, [&](const WeightSet& weights) { return judge.Count(weights, tuned_on, options.jobs); },
        settings, [&](const SearchRound& round) { err << RoundLine("search", round) << std::flush; });
    report.final_set.how = "the search on all " + std::to_string(report.tuned_on) + " pairs";
    // Comes after the assignment above, since it adds up the figures of the stored result.
    AddSearch(report, report.final_set.search);
  }
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

/// Writes what tune settled on to `path`, with the ranking and context
/// weights when it fitted either.
void WriteTuned(const std::string& path, const TuneReport& report) {
  const SettingsWeights final_weights = FinalWeights(report);
  // Turns a failed write into the command line's own error type, so it is reported like the other
  // file errors.
  try {
    if (WithRanking(report)) {
      SettingsFile(path).WriteWeights(final_weights.weights, final_weights.ranking, final_weights.context);
    } else {
      SettingsFile(path).WriteWeights(final_weights.weights);
    }
  } catch (const SettingsWriteError& error) {
    throw CliError::File(error.what());
  }
}

/// The speller for the context fit: ranked, with the context model, which
/// the fit cannot do without. Warnings about the ranking's data and the
/// model go to `err`.
Speller ContextSpeller(const TuneOptions& options, const SettingsWeights& weights, std::ostream& err) {
  // The order is set to best whatever --ranking says, as the context fit builds on ranked
  // candidates; just the file names are taken over from the options.
  const RankingOptions ranked{SuggestionOrder::kBest, options.ranking.frequencies_file,
                              options.ranking.never_suggest_file};
  Speller speller = LoadSpeller(options.dictionary, ranked, weights, err, &options.context);
  // Stops here because FitContextFor() dereferences the model without a check of its own.
  if (speller.Words()->Context() == nullptr) throw CliError::File("no context model to fit the context weights to");
  return speller;
}

/// Fits the context weights from `start`, for the weights of `speller`, to
/// the sentences of --sentences and to `misspellings`, each a sentence of
/// one word or a few.
ContextFitReport FitContextFor(const Speller& speller, const ContextWeights& start,
                               std::span<const WordPair> misspellings, const TuneOptions& options,
                               std::ostream& err) {
  // `speller` has to come from ContextSpeller(), which makes sure that the context model is there.
  const ContextCorrector corrector(speller.Dictionary(), speller.Words()->Data(), *speller.Words()->Context(),
                                   speller.Weights());
  err << "fitting the context weights\n" << std::flush;
  // The first file holds the sentences as meant, the second as typed. The option accepts exactly
  // two names, and callers get here just when it was given, so both indexes are valid.
  return FitContextWeights(corrector, start,
                           {options.sentences[0], options.sentences[1], PairsAsSentences(misspellings),
                            options.folds, options.jobs},
                           err);
}

/// The context weights alone, for the weights given, fitted to the
/// sentences and to the misspellings of PAIRS, if any.
TuneReport TuneContextOnly(const TuneOptions& options, std::ostream& err) {
  TuneReport report;
  report.given = EffectiveWeights(options.weights);
  if (options.out) CheckWritable(*options.out);
  // Nothing is searched on this path. Storing the given weights as the search result lets
  // FinalWeights() and the output functions work unchanged.
  report.final_set.search.weights = report.given.weights;
  const Speller speller = ContextSpeller(options, report.given, err);
  std::vector<WordPair> misspellings;
  // Without PAIRS the fit rests on the sentences alone. With them, the pairs whose right word is
  // not in the word list are dropped, and no share is held out for testing.
  if (!options.pairs_files.empty()) {
    misspellings = SplitByWordList(speller.Dictionary(), ReadPairsArguments(options.pairs_files).pairs).usable;
  }
  report.context = FitContextFor(speller, report.given.context, misspellings, options, err);
  if (options.out) WriteTuned(*options.out, report);
  return report;
}

// Runs the steps in the order they depend on each other: read and split the pairs, search the main
// weights, fit the ranking to the result, then fit the context weights to both. The output file is
// tested at the start and written at the very end, so a run that fails on the way leaves it alone.
TuneReport Tune(const TuneOptions& options, std::ostream& err) {
  TuneReport report;
  report.given = EffectiveWeights(options.weights);
  const SettingsWeights& given = report.given;
  if (options.out) CheckWritable(*options.out);
  PairsRead read = ReadPairsArguments(options.pairs_files);
  // Warnings about the ranking's data wait for the ranking's fit, where they
  // matter: a run stopped by its pairs before then shows its error alone.
  std::ostringstream ranking_warnings;
  const Speller speller = LoadSpeller(options.dictionary, options.ranking, given, ranking_warnings);

  // One judge for all pairs: the pairs tuned on first, then the test pairs.
  const std::vector<WordPair> pairs = TuningPairs(std::move(read), speller.Dictionary(), options, report);
  // The judge knows pairs by index. With 80 pairs tuned on and 20 held out, `tuned_on` holds 0 to
  // 79 and `test` holds 80 to 99.
  std::vector<uint32_t> tuned_on(report.tuned_on);
  std::iota(tuned_on.begin(), tuned_on.end(), 0u);
  std::vector<uint32_t> test(report.test);
  std::iota(test.begin(), test.end(), static_cast<uint32_t>(report.tuned_on));
  err << "preparing the candidates of " << pairs.size() << " pairs\n" << std::flush;
  // Built once and shared by every search and count below, so the candidates are prepared a single
  // time. It takes the test pairs too, but they count just where `test` is passed.
  const LinearJudge judge(speller.Dictionary(), pairs, options.jobs);
  // Judged on the same pairs as the final set, so the two lines of the report can be compared.
  report.start = judge.Count(given.weights, tuned_on, options.jobs);
  err << "start: " << Share(report.start.correct, report.start.Pairs()) << " of the pairs tuned on\n"
      << std::flush;

  SearchFinalSet(judge, tuned_on, given.weights, options, report, err);
  // Counted afresh, because the tally kept with a fold's search covers that fold's training pairs
  // and not all the pairs tuned on.
  report.final_tuned_on = judge.Count(report.final_set.search.weights, tuned_on, options.jobs);
  // The main weights meet the test pairs here for the first time, after the choice has been made.
  // With no holdout the list is empty, and the report skips the line.
  report.final_test = judge.Count(report.final_set.search.weights, test, options.jobs);

  if (options.ranking.order == SuggestionOrder::kBest) {
    err << "fitting the ranking of suggestions\n" << ranking_warnings.str() << std::flush;
    // Uses the weights just found rather than those given, since the candidates and their scores
    // depend on them. It receives all pairs together with the number tuned on, which marks where
    // the test pairs begin.
    report.ranking = FitRankingByFolds(speller.Ranker(), pairs, report.tuned_on, report.final_set.search.weights,
                                       given.ranking, options.folds, options.jobs);
  }
  if (!options.sentences.empty()) {
    // Loaded anew with the tuned weights and, if one was fitted, the new ranking. `report.context`
    // is still empty at this point, so the context weights are the given ones.
    const Speller in_context = ContextSpeller(options, FinalWeights(report), err);
    // A view of the front part of `pairs`, which keeps the test pairs out of this fit too.
    const std::span<const WordPair> tuned_on_pairs(pairs.data(), report.tuned_on);
    report.context = FitContextFor(in_context, given.context, tuned_on_pairs, options, err);
  }
  if (options.out) WriteTuned(*options.out, report);
  return report;
}

}  // namespace

Command AddTuneCommand(CLI::App& app, std::ostream& err) {
  // The parser writes into this object when it runs, long after this function has returned. The
  // handler holds a share of it, which keeps it alive. `err` is captured by reference and has to
  // outlive the command.
  auto options = std::make_shared<TuneOptions>();
  CLI::App* parser = AddSubcommand(
      app, "tune", "Search for the weights that turn the most misspellings into their correct word",
      *options);
  parser->footer(
      "Starts from the weights given by --settings and --set (else the defaults).\n"
      "Pairs are judged as by 'evaluate'. A search keeps the set with the most\n"
      "points: a pair earns one when it comes out correct, one when its right word\n"
      "is among the first 3 suggestions and one among the first 5; then the most\n"
      "correct, then the fewest wrong.\n"
      "\n"
      "Cross-validation: the pairs are dealt into K folds by a fixed shuffle. For\n"
      "each fold a search runs on the other folds, and its result is judged on the\n"
      "fold it never saw; the mean and spread of these held-out figures tell how\n"
      "well tuning carries over to misspellings it has not seen. The final set is\n"
      "the fold result that did best held out, chosen on pairs its search never\n"
      "saw rather than on those it was fitted to. --folds 1 runs one search on all\n"
      "the pairs instead.\n"
      "\n"
      "--holdout sets a share of the pairs aside before the folds are dealt: no\n"
      "search and no choice sees it, and the final set's figures on it are shown.\n"
      "\n"
      "Then, with --ranking best (the default), the ranking of suggestions is fitted\n"
      "to the tuned set's 20 best candidates of each one-word misspelling, by the\n"
      "same folds: ScoreGap and Frequency over a grid, EditDistance held at 1000;\n"
      "the fold fit that ranks best held out is kept, and written in [Ranking].\n"
      "\n"
      "--sentences RIGHT TYPED fits the context weights of 'correct' too, after\n"
      "the rest: RIGHT holds sentences one a line, TYPED the same sentences with\n"
      "typing errors, word for word (or as a JSON list of lists of words, \"\" for\n"
      "a word lost); the misspellings of PAIRS (those tuned on) count as sentences\n"
      "of their own. The sentences are dealt into the same number of folds; each\n"
      "fold's fit, a coordinate search from the given weights, is judged on the\n"
      "sentences it did not see, and the fit with the fewest words wrong there is\n"
      "kept and written in [Context]. --context-only, or no PAIRS, fits the\n"
      "context weights alone and keeps the others as given.\n"
      "\n"
      "Progress goes to standard error; the figures and the weights to standard\n"
      "output. The tuned set installed with quenvar is\n" +
      InstalledFile(kTunedSettingsName) + ".");
  AddPairsFilesOption(*parser, options->pairs_files);
  // Lets the command run with --sentences alone. The parser therefore no longer insists on PAIRS,
  // and the handler checks that one or the other was given.
  parser->get_option("PAIRS")->required(false);
  // Takes both names at once, so `sentences` ends up either empty or with two entries, as
  // FitContextFor() expects.
  parser->add_option("--sentences", options->sentences,
                     "Fit the context weights to these sentences as meant and as typed")
      ->expected(2)
      ->type_name("RIGHT TYPED");
  parser->add_flag("--context-only", options->context_only,
                   "With --sentences: fit the context weights alone, PAIRS counting\n"
                   "as sentences of one word");
  parser->add_option("--out", options->out, "Also write the result to this settings file")
      ->type_name("FILE");
  // 1 is allowed and means a single search without held-out folds.
  parser->add_option("--folds", options->folds, "Folds of the cross-validation (default: 5)")
      ->option_text("K")
      ->check(CLI::Range(1u, 100u));
  // Stops at 90, so that some pairs can remain to tune on; TuningPairs() still checks what is
  // left.
  parser->add_option("--holdout", options->holdout,
                     "Percent of the pairs held out for testing (default: 0)")
      ->option_text("PERCENT")
      ->check(CLI::Range(0, 90));
  parser->add_option("--seed", options->seed,
                     "Seed of the search's random choices (default: 1); the folds and\n"
                     "the test share do not depend on it")
      ->option_text("N");
  // 0 is allowed and leaves the first descent alone.
  parser->add_option("--restarts", options->restarts,
                     "Descents from a shaken copy of the best set after the first\n(default: 6)")
      ->option_text("N")
      ->check(CLI::Range(0, 1000));
  parser->add_option("--time-limit", options->time_limit,
                     "Give each search an equal share of this many seconds, and stop\n"
                     "each after the round that passes its share (default: none)")
      ->option_text("SECONDS")
      ->check(CLI::Range(0.0, 1e9));
  AddJobsOption(*parser, options->jobs, "Threads judging pairs (default: one per core)");
  AddRankingOptions(*parser, options->ranking);
  AddContextOptions(*parser, options->context);
  return {parser, [options, &err](std::istream&, std::ostream& out) {
            // Without PAIRS there is nothing to search on, so such a run is treated like
            // --context-only. Both need sentences, and leaving them out gives the same usage
            // error.
            if (options->pairs_files.empty() || options->context_only) {
              if (options->sentences.empty()) throw CliError::Usage("tune needs PAIRS or --sentences");
              out << FormatContextOnlyReport(TuneContextOnly(*options, err), *options);
              return;
            }
            // Tune() finishes before anything is printed, so a run that fails leaves the output
            // empty.
            out << FormatTuneReport(Tune(*options, err), *options);
          }};
}

}  // namespace quenvar
