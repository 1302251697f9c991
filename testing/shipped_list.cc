/*
 * Gives tests the build's paths to the shipped files, a dictionary loaded from the word list, and
 * two weight sets.
 */
#include "testing/shipped_list.h"

namespace quenvar::test_support {

const char* ShippedWordListPath() { return QUENVAR_WORD_LIST; }

// The two literals join at compile time, so the macro must expand to a string literal.
const char* ShippedFrequencyPath() { return QUENVAR_SOURCE_DIR "/QuenvarWrds.freq"; }

const char* ShippedNeverSuggestPath() { return QUENVAR_SOURCE_DIR "/QuenvarNeverSuggest.txt"; }

const char* TunedSettingsPath() { return QUENVAR_TUNED_SETTINGS; }

QuenvarClass LoadShippedList(const NamedScanKernel& kernel) {
  QuenvarClass dictionary(kernel);
  dictionary.LoadWords(ShippedWordListPath());
  return dictionary;
}

WeightSet WeakPruningWeights() {
  WeightSet weights;
  weights.WrongLetter = 0;
  weights.MinLengthRatio = 0;
  return weights;
}

// The values go by position, so a change to the field order of WeightSet would shift them without
// a compile error.
WeightSet TunedLikeWeights() {
  // In the order of the weight set, RightFirstLet to MinLengthRatio.
  return WeightSet{257, -24, 9, 270, 45, 8, 216, 24, 36, 358, 80};
}

}  // namespace quenvar::test_support
