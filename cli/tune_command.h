// quenvar tune: the weight set that gets the most misspellings right.
#pragma once

#include <iosfwd>

#include "cli/command.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Adds the subcommand "tune" to `app`; its progress goes to `err`.
Command AddTuneCommand(CLI::App& app, std::ostream& err);

}  // namespace quenvar
