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

/// A line of the input, or a piece of a long one.
struct LinePiece {
  std::string_view text;  ///< without the line end
  uint64_t number = 0;    ///< of the line, from 1
  size_t offset = 0;      ///< of the piece in its line
};

/// What one input line, or one piece of it, becomes in the output: any
/// number of lines, their line ends included.
using LineTransform = std::function<std::string(const LinePiece& piece)>;

/// Each line of `in` (one CR before its LF dropped) through `transform` on
/// `jobs` threads, the results written in input order, as
/// CorrectLinesInParallel writes its lines. With `piece_bytes`, a line
/// longer than that goes in pieces of about that size, each cut after a
/// byte that is no letter, for a transform whose output for a line is its
/// outputs for the pieces one after the other: so a line of any length
/// takes the memory of a few pieces and the time of all the threads.
void TransformLinesInParallel(const LineTransform& transform, std::istream& in, std::ostream& out,
                              unsigned jobs, size_t piece_bytes = 0);

/// CorrectLines with `jobs` threads: each takes the next batch of lines,
/// recognizes it and hands it in, and the batches are written in input
/// order. A few batches per thread are held at most, so memory does not
/// grow with the input.
void CorrectLinesInParallel(const LineCorrector& correct_line, std::istream& in,
                            std::ostream& out, unsigned jobs);

/// The number of jobs when none is asked for: one per core.
unsigned DefaultJobs();

}  // namespace quenvar
