#include "cli/lsp_command.h"

#include <CLI/CLI.hpp>

#include <iostream>

#include "cli/cli_error.h"
#include "lsp/server_loop.h"

namespace quenvar {

Command AddLspCommand(CLI::App& app, std::ostream& err) {
  // The editor sends every setting through the protocol, so the server
  // takes no options of its own.
  CLI::App* parser = app.add_subcommand(
      "lsp", "Run the spelling language server on standard input and output (LSP 3.17)");
  return {parser, [&err](std::istream& in, std::ostream& out) {
            // Only the process's own standard input can be waited on.
            const lsp::InputWait wait = &in == &std::cin ? lsp::InputWait(lsp::WaitForStandardInput) : nullptr;
            if (lsp::RunLanguageServer(in, out, err, wait) != 0) {
              throw CliError::File("the session ended without a shutdown request");
            }
          }};
}

}  // namespace quenvar
