// quenvar correct: every line of the input recognized against the word list.
#pragma once

#include <iosfwd>

#include "cli/command.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Adds the subcommand "correct" to `app`.
Command AddCorrectCommand(CLI::App& app, std::ostream& err);

}  // namespace quenvar
