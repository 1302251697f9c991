/*
 * Fits the context weights to pairs of right and typed sentences and words the result as a report.
 * FitContextWeights turns the sentences into cases once, then fits and counts over lists of case
 * indices, either fold by fold or on everything at once. ContextFitText prints the report it fills
 * and tells the two ways apart by whether held_out is empty.
 */
#include "cli/context_tune.h"

#include <cstdio>
#include <numeric>
#include <ostream>

#include "cli/sentence_pairs_file.h"
#include "cli/text_table.h"
#include "tuning/cross_validation.h"
#include "tuning/evaluation.h"
#include "tuning/holdout_split.h"

namespace quenvar {
namespace {

std::string Percent(size_t part, size_t whole) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", PercentOf(part, whole));
  return text;
}

// Reads each weight through the pointer to member in kContextFields, so a weight added to that
// table shows up here without a change.
std::string WeightsText(const ContextWeights& weights) {
  std::string text;
  for (const ContextField& field : kContextFields) {
    if (!text.empty()) text += ' ';
    text += std::string(field.name) + "=" + std::to_string(weights.*field.member);
  }
  return text;
}

/// Whether `a` did better than `b` on folds of different sizes: a smaller
/// share of words wrong, then of words broken.
bool BetterShare(const ContextTally& a, const ContextTally& b) {
  // Shares, not counts, since folds differ in size: 10 wrong of 200 words (5%) beats 9 wrong of
  // 100 (9%).
  const double wrong_a = PercentOf(a.wrong, a.words), wrong_b = PercentOf(b.wrong, b.words);
  if (wrong_a != wrong_b) return wrong_a < wrong_b;
  // Only a word typed right can be broken, so the share is taken of the words that were not
  // errored.
  return PercentOf(a.broken, a.words - a.errored) < PercentOf(b.broken, b.words - b.errored);
}

}  // namespace

std::string ContextFigures(const ContextTally& tally) {
  return "wrong " + Percent(tally.wrong, tally.words) + ", fixed " + Percent(tally.fixed, tally.errored) +
         ", broken " + Percent(tally.broken, tally.words - tally.errored) + " of " +
         std::to_string(tally.words) + " words";
}

ContextFitReport FitContextWeights(const ContextCorrector& corrector, const ContextWeights& start,
                                   const ContextFitSettings& settings, std::ostream& err) {
  SentencePairsRead read = ReadSentencePairs(settings.right_file, settings.typed_file);
  ContextFitReport report;
  // Counted before the misspellings are appended below, so the report can state the two numbers
  // apart.
  report.sentences = read.pairs.size();
  report.unpaired = read.unpaired;
  report.misspellings = settings.misspellings.size();
  read.pairs.insert(read.pairs.end(), settings.misspellings.begin(), settings.misspellings.end());
  err << "preparing the readings of " << read.pairs.size() << " sentences\n" << std::flush;
  const std::vector<ContextCase> cases = ContextCases(corrector, read.pairs, settings.jobs);
  const ContextModel& model = corrector.Model();
  // The indices 0 to n-1 of the cases: fits and counts take a list of indices, so folds can share
  // the cases without copying them.
  std::vector<uint32_t> all(cases.size());
  std::iota(all.begin(), all.end(), 0u);
  // Each fit sets out from the same start weights, so no fold's fit depends on the one before it.
  const auto fit = [&](std::span<const uint32_t> which, const std::string& what) {
    return FitContext(cases, which, model, start, settings.jobs,
                      [&](int pass, const ContextWeights&, const ContextTally& tally) {
                        err << what << ", pass " << pass << ": " << ContextFigures(tally) << '\n' << std::flush;
                      });
  };
  // With fewer cases than folds, say 4 for 5, some fold would hold out nothing to judge by, so one
  // fit on everything is made instead.
  if (settings.folds > 1 && cases.size() >= settings.folds) {
    uint32_t fold = 0;
    const auto fits = FitFoldByFold(
        all, settings.folds,
        [&](std::span<const uint32_t> train) {
          // The number is a count of the calls so far, so it names the right fold only while the
          // fits run one after another in fold order.
          return fit(train, "context, fold " + std::to_string(++fold) + "/" + std::to_string(settings.folds));
        },
        [&](const ContextWeights& weights, std::span<const uint32_t> held) {
          return CountContext(cases, held, model, weights, settings.jobs);
        },
        BetterShare);
    report.fold_weights = fits.weights;
    report.held_out = fits.held_out;
    // The winning fold's weights are taken as they are; no further fit on all the sentences
    // follows.
    report.chosen = fits.weights[fits.best];
    report.how = "fold " + std::to_string(fits.best + 1) + "'s fit, the best held out";
  } else {
    report.chosen = fit(all, "context");
    report.how = "the fit on all " + std::to_string(cases.size()) + " sentences";
  }
  // Both tallies cover the same sentences, including those fitted to, so they compare start and
  // chosen weights but do not show how the fit does on unseen text.
  report.start_tally = CountContext(cases, all, model, start, settings.jobs);
  report.chosen_tally = CountContext(cases, all, model, report.chosen, settings.jobs);
  return report;
}

std::string ContextFitText(const ContextFitReport& report) {
  std::string text = "context: fitted to " + std::to_string(report.sentences) + " sentences (" +
                     std::to_string(report.unpaired) + " passed over: their words do not pair up)";
  if (report.misspellings > 0) {
    text += " and " + std::to_string(report.misspellings) + " misspellings of PAIRS, each a sentence";
  }
  text += "\n";
  // held_out is empty when a single fit was made; the table is then left out.
  if (!report.held_out.empty()) {
    TextTable table({true, false, false, false, false});
    table.AddRow({"fold", "weights", "wrong held out", "fixed held out", "broken held out"});
    std::vector<double> wrong, fixed, broken;
    for (size_t f = 0; f < report.held_out.size(); ++f) {
      const ContextTally& held = report.held_out[f];
      // Folds are numbered from 1 here as in report.how, so "fold 3's fit" points to the row
      // marked 3.
      table.AddRow({std::to_string(f + 1), WeightsText(report.fold_weights[f]), Percent(held.wrong, held.words),
                    Percent(held.fixed, held.errored), Percent(held.broken, held.words - held.errored)});
      wrong.push_back(PercentOf(held.wrong, held.words));
      fixed.push_back(PercentOf(held.fixed, held.errored));
      broken.push_back(PercentOf(held.broken, held.words - held.errored));
    }
    const auto spread = [](const std::vector<double>& values) {
      const FoldSpread s = SpreadOf(values);
      char cell[48];
      std::snprintf(cell, sizeof cell, "%.2f%% ± %.2f", s.mean, s.deviation);
      return std::string(cell);
    };
    // The mean is taken over the folds' percentages, not over their pooled words, so a small fold
    // weighs as much as a large one.
    table.AddRow({"mean", "", spread(wrong), spread(fixed), spread(broken)});
    text += table.Format("");
  }
  text += "context weights: " + report.how + ": " + WeightsText(report.chosen) + "\n";
  text += "  on every sentence: " + ContextFigures(report.chosen_tally) + "\n";
  text += "  (the start weights: " + ContextFigures(report.start_tally) + ")\n";
  return text;
}

}  // namespace quenvar
