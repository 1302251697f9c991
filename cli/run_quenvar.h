// The quenvar command line, runnable in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quenvar {

/// Runs quenvar on `args` (without the program name) and returns the exit
/// status. Errors go to `err` as one "quenvar: " line; never exits the process.
int RunQuenvar(std::vector<std::string> args, std::istream& in, std::ostream& out,
               std::ostream& err);

}  // namespace quenvar
