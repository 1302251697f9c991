// The server's main loop over a pair of streams.
#pragma once

#include <iosfwd>

namespace quenvar::lsp {

/// Serves the client on `in` and `out` until it sends exit or the input
/// ends; problems go to `log`. Returns the process's exit status: 0 after
/// shutdown and exit, 1 otherwise.
int RunLanguageServer(std::istream& in, std::ostream& out, std::ostream& log);

}  // namespace quenvar::lsp
