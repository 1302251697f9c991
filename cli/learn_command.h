// quenvar learn: a context model learned from the user's own text.
#pragma once

#include "cli/command.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Adds the subcommand "learn" to `app`.
Command AddLearnCommand(CLI::App& app);

}  // namespace quenvar
