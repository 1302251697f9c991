/*
 * Passes a write failure on to the caller unless the previous write failed with equal weights.
 */
#include "ui/weights_writer.h"

#include "settings/settings_file.h"

namespace quenvar {

void WeightsWriter::Write(const SettingsFile& file, const WeightSet& weights) {
  try {
    file.WriteWeights(weights);
    failed_.reset();
  } catch (const SettingsWriteError&) {
    // Compared before failed_ is overwritten; an empty failed_ equals no weights.
    const bool reported = failed_ == weights;
    failed_ = weights;
    if (!reported) throw;
  }
}

}  // namespace quenvar
