// The word list and tuned settings shipped with the program, as tests and
// benchmarks use them.
#pragma once

#include "engine/quenvar.h"
#include "engine/score_scan.h"
#include "engine/weight_set.h"

namespace quenvar::test_support {

/// QuenvarWrds.txt in the source tree.
const char* ShippedWordListPath();

/// The frequency file shipped beside the word list.
const char* ShippedFrequencyPath();

/// The never-suggest list shipped beside the word list.
const char* ShippedNeverSuggestPath();

/// examples/tuned.INI in the source tree.
const char* TunedSettingsPath();

/// The shipped word list, loaded and scored with `kernel`.
QuenvarClass LoadShippedList(const NamedScanKernel& kernel = FastestScanKernel());

/// The default weights with WrongLetter and MinLengthRatio at 0: the score
/// bound then rules out few candidates, and every length is a candidate.
WeightSet WeakPruningWeights();

/// A fixed set like the tuned ones: large letter weights, little pruning and
/// a low MinimumScore.
WeightSet TunedLikeWeights();

}  // namespace quenvar::test_support
