// Correcting a stream of lines on several threads, in input order.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quenvar {

/// What correcting makes of one line (without its line end).
using LineCorrector = std::function<std::string(std::string_view line)>;

/// What one input line, numbered from 1, becomes in the output: any number
/// of lines, their line ends included.
using LineTransform = std::function<std::string(std::string_view line, uint64_t number)>;

/// Each line of `in` (one CR before its LF dropped) through `transform` on
/// `jobs` threads, the results written in input order, as
/// CorrectLinesInParallel writes its lines.
void TransformLinesInParallel(const LineTransform& transform, std::istream& in, std::ostream& out,
                              unsigned jobs);

/// CorrectLines with `jobs` threads: each takes the next batch of lines,
/// recognizes it and hands it in, and the batches are written in input
/// order. A few batches per thread are held at most, so memory does not
/// grow with the input.
void CorrectLinesInParallel(const LineCorrector& correct_line, std::istream& in,
                            std::ostream& out, unsigned jobs);

/// The number of jobs when none is asked for: one per core.
unsigned DefaultJobs();

}  // namespace quenvar
