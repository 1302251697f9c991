// quenvar suggest: the best entries for every word the word list lacks.
#pragma once

#include <iosfwd>

#include "cli/command.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Adds the subcommand "suggest" to `app`.
Command AddSuggestCommand(CLI::App& app, std::ostream& err);

}  // namespace quenvar
