// The part of quenvar tune that fits the context weights to sentences.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/context_correction.h"
#include "tuning/context_fit.h"

namespace quenvar {

/// The context weights fitted, fold by fold, and how they did.
struct ContextFitReport {
  size_t sentences = 0;
  size_t unpaired = 0;
  size_t misspellings = 0;  ///< one-word sentences made of PAIRS
  std::vector<ContextTally> held_out;  ///< per fold, on the sentences it was not fitted to
  std::vector<ContextWeights> fold_weights;
  ContextWeights chosen;
  std::string how;
  ContextTally start_tally;   ///< the start weights on every sentence
  ContextTally chosen_tally;  ///< the chosen weights on every sentence
};

/// Where the sentences are and how to fit.
struct ContextFitSettings {
  std::string right_file;
  std::string typed_file;
  std::vector<SentencePair> misspellings;  ///< more sentences to fit to, made of PAIRS
  uint32_t folds = 5;
  unsigned jobs = 1;
};

/// Fits the context weights from `start` to the sentences of `settings`,
/// read with ReadSentencePairs, and its misspellings, corrected by
/// `corrector`: with more than one
/// fold, each fold's fit is judged on the sentences it did not see, and the
/// fit that did best there is kept. Progress goes to `err`.
ContextFitReport FitContextWeights(const ContextCorrector& corrector, const ContextWeights& start,
                                   const ContextFitSettings& settings, std::ostream& err);

/// The report as tune prints it.
std::string ContextFitText(const ContextFitReport& report);

/// "wrong 3.61%, fixed 75.3%, broken 0.55% of 51794 words".
std::string ContextFigures(const ContextTally& tally);

}  // namespace quenvar
