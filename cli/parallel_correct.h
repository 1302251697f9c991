// Correcting a stream of lines on several threads, in input order.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quenvar {

/// What correcting makes of one line (without its line end).
using LineCorrector = std::function<std::string(std::string_view line)>;

/// CorrectLines with `jobs` threads: each takes the next batch of lines,
/// recognizes it and hands it in, and the batches are written in input
/// order. A few batches per thread are held at most, so memory does not
/// grow with the input.
void CorrectLinesInParallel(const LineCorrector& correct_line, std::istream& in,
                            std::ostream& out, unsigned jobs);

/// The number of jobs when none is asked for: one per core.
unsigned DefaultJobs();

}  // namespace quenvar
