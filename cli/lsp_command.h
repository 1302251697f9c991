// quenvar lsp: the spelling language server on standard input and output.
#pragma once

#include <iosfwd>

#include "cli/command.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Adds the subcommand "lsp" to `app`; the server's messages go to `err`.
Command AddLspCommand(CLI::App& app, std::ostream& err);

}  // namespace quenvar
