// Fitting the context weights to sentences whose right words are known:
// text with typing errors beside the text as it was meant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/context_correction.h"
#include "tuning/pairs_file.h"

namespace quenvar {

/// A sentence as typed and as meant, word by word: typed[i] is what was
/// typed for right[i], empty where the typing lost the word.
struct SentencePair {
  std::vector<std::string> typed;
  std::vector<std::string> right;
};

/// The misspellings of `pairs` as sentences of their own: the words of the
/// misspelling as typed, those of the correct text as meant; a pair whose
/// two sides have different numbers of words is left out ("alot", "a lot").
std::vector<SentencePair> PairsAsSentences(std::span<const WordPair> pairs);

/// One sentence ready for judging: the readings of its typed words and
/// which of them are right.
struct ContextCase {
  std::vector<CandidateReadings> readings;   ///< of the typed words that are not empty
  std::vector<std::vector<bool>> right;  ///< beside readings: this reading is the word meant
  std::vector<bool> errored;             ///< beside readings: the typing changed the word
  uint32_t lost = 0;                     ///< words the typing lost: wrong whatever is chosen
};

/// The figures of correction by context, counted as JamSpell counts them:
/// every word meant, compared lower-cased on its letters alone.
struct ContextTally {
  size_t words = 0;
  size_t wrong = 0;    ///< words that are not the word meant after correction
  size_t errored = 0;  ///< words the typing changed (lost ones included)
  size_t fixed = 0;    ///< of them, right after correction
  size_t broken = 0;   ///< words typed right but wrong after correction

  ContextTally& operator+=(const ContextTally& other);
};

/// Whether two words are the same word: lower-cased, letters alone.
bool SameWordMeant(std::string_view a, std::string_view b);

/// The cases of `sentences`, worked out on `jobs` threads.
std::vector<ContextCase> ContextCases(const ContextCorrector& corrector,
                                      std::span<const SentencePair> sentences, unsigned jobs);

/// The tally of the cases at `which`, corrected with `weights`.
ContextTally CountContext(std::span<const ContextCase> cases, std::span<const uint32_t> which,
                          const ContextModel& model, const ContextWeights& weights, unsigned jobs);

/// Whether `a` is better: fewer words wrong, then fewer broken.
bool ContextBetter(const ContextTally& a, const ContextTally& b);

/// Called after each pass of a fit with the best so far.
using ContextFitCallback = std::function<void(int pass, const ContextWeights&, const ContextTally&)>;

/// The context weights that do best on the cases at `which`: a coordinate
/// search from `start` with shrinking steps, Neighbours held where it is
/// (only the ratios between the weights change a choice).
ContextWeights FitContext(std::span<const ContextCase> cases, std::span<const uint32_t> which,
                          const ContextModel& model, const ContextWeights& start, unsigned jobs,
                          const ContextFitCallback& on_pass = {});

}  // namespace quenvar
