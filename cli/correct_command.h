// quenvar correct: every line of the input recognized against the word list.
#pragma once

#include <iosfwd>

#include "cli/command.h"
#include "cli/parallel_lines.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Adds the subcommand "correct" to `app`.
Command AddCorrectCommand(CLI::App& app, std::ostream& err);

/// Writes `correct_line` of each line of `in` to `out`, each ended by LF. A
/// line ends at LF, one CR before it is dropped, and a last line without LF
/// still counts. Stops early when `out` fails.
void CorrectLines(const LineCorrector& correct_line, std::istream& in, std::ostream& out);

}  // namespace quenvar
