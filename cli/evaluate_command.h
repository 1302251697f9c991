// quenvar evaluate: how often recognition turns misspellings into the right word.
#pragma once

#include <iosfwd>

#include "cli/command.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Adds the subcommand "evaluate" to `app`; its progress bar goes to `err`.
Command AddEvaluateCommand(CLI::App& app, std::ostream& err);

}  // namespace quenvar
