// Writing the window's weights so that one failure makes one report.
#pragma once

#include <optional>

#include "engine/weight_set.h"

namespace quenvar {

class SettingsFile;

/// Writes the weight set to a settings file and remembers the weights whose
/// write failed last. At logoff the session's write and the close that
/// follows try the same weights against the same file: the second failure
/// is the first one again, and is not reported twice.
class WeightsWriter {
 public:
  /// Writes `weights` to `file`. Throws SettingsWriteError for the caller
  /// to report, unless the last write failed with these very weights: that
  /// failure was reported already and this one stays quiet.
  void Write(const SettingsFile& file, const WeightSet& weights);

 private:
  std::optional<WeightSet> failed_;
};

}  // namespace quenvar
