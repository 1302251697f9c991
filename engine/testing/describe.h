// Readable forms of test inputs for failure messages.
#pragma once

#include <string>
#include <string_view>

#include "engine/weight_set.h"

namespace quenvar {

/// The bytes of `text` with everything unprintable as \xNN.
std::string Escaped(std::string_view text);

/// The eleven weights as KEY=VALUE pairs on one line.
std::string Describe(const WeightSet& weights);

}  // namespace quenvar
