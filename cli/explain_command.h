// quenvar explain: why each word is recognized as it is.
#pragma once

#include <iosfwd>

#include "cli/command.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Adds the subcommand "explain" to `app`.
Command AddExplainCommand(CLI::App& app, std::ostream& err);

}  // namespace quenvar
