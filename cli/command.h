// A quenvar subcommand: its parser and what it does once parsed.
#pragma once

#include <functional>
#include <iosfwd>

namespace CLI {
class App;
}

namespace quenvar {

/// One subcommand. `run` reads what the options say and writes its result to
/// `out`; it throws CliError for anything that stops it.
struct Command {
  CLI::App* parser = nullptr;
  std::function<void(std::istream& in, std::ostream& out)> run;
};

}  // namespace quenvar
