// quenvar weights: the effective weight set, as the settings file holds it.
#pragma once

#include "cli/command.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Adds the subcommand "weights" to `app`.
Command AddWeightsCommand(CLI::App& app);

}  // namespace quenvar
