// Readable forms of test inputs for failure messages.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "engine/score_scan.h"
#include "engine/weight_set.h"

namespace quenvar {

/// The bytes of `text` with everything unprintable as \xNN.
std::string Escaped(std::string_view text);

/// The eleven weights as KEY=VALUE pairs on one line.
std::string Describe(const WeightSet& weights);

/// A kernel by its name, so that a failure shows "avx2" rather than bytes.
void PrintTo(const NamedScanKernel& kernel, std::ostream* out);

/// Names each case of a suite that runs once for every kernel after its
/// kernel: INSTANTIATE_TEST_SUITE_P(EveryKernel, Suite,
/// testing::ValuesIn(AvailableScanKernels()), KernelName()).
struct KernelName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return info.param.name;
  }
};

}  // namespace quenvar
