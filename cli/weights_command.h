// quenvar weights: the effective weight set, as the settings file holds it.
#pragma once

#include <string>

#include "cli/command.h"
#include "engine/weight_set.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Adds the subcommand "weights" to `app`.
Command AddWeightsCommand(CLI::App& app);

/// "[Weights]" and one KEY=VALUE line per weight, in the fixed order.
std::string FormatWeights(const WeightSet& weights);

}  // namespace quenvar
