// quenvar correct: every line of the input recognized against the word list.
#pragma once

#include <iosfwd>

#include "cli/command.h"
#include "engine/weight_set.h"

namespace CLI {
class App;
}

namespace quenvar {

class QuenvarClass;

/// Adds the subcommand "correct" to `app`.
Command AddCorrectCommand(CLI::App& app);

/// Writes RecognizeLine of each line of `in` to `out`, each ended by LF. A
/// line ends at LF, one CR before it is dropped, and a last line without LF
/// still counts. Stops early when `out` fails.
void CorrectLines(const QuenvarClass& dictionary, const WeightSet& weights,
                  std::istream& in, std::ostream& out);

}  // namespace quenvar
