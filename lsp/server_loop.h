// The server's main loop over a pair of streams.
#pragma once

#include <chrono>
#include <functional>
#include <iosfwd>

namespace quenvar::lsp {

/// Waits up to the given time for input to arrive; true when it did.
using InputWait = std::function<bool(std::chrono::milliseconds)>;

/// Serves the client on `in` and `out` until it sends exit or the input
/// ends; problems go to `log`. `wait_for_input`, when given, lets the
/// server hold its first checks back briefly for the editor's settings.
/// Returns the process's exit status: 0 after shutdown and exit, 1 otherwise.
int RunLanguageServer(std::istream& in, std::ostream& out, std::ostream& log,
                      const InputWait& wait_for_input = nullptr);

/// Waits for standard input with poll(2).
bool WaitForStandardInput(std::chrono::milliseconds limit);

}  // namespace quenvar::lsp
