// Each line of a stream through a transform on several threads, written in
// input order: how correct and suggest go through their input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quenvar {

/// A line of the input, or a piece of a long one.
struct LinePiece {
  std::string_view text;  ///< without the line end
  uint64_t number = 0;    ///< of the line, from 1
  size_t offset = 0;      ///< of the piece in its line
};

/// What one input line, or one piece of it, becomes in the output: any
/// number of lines, their line ends included.
using LineTransform = std::function<std::string(const LinePiece& piece)>;

/// Each line of `in` through `transform` on `jobs` threads, written to
/// `out` in input order. A line ends at LF, one CR before it is dropped, and
/// a last line without LF still counts. Each thread takes the next batch of
/// lines, transforms it and hands it in; a few batches per thread are held
/// at most, so memory does not grow with the input. One job takes one line
/// at a time, so that each line's answer is written before the next line is
/// read. Stops early when `out` fails. With `piece_bytes`, a line longer
/// than that goes in pieces of about that size, each cut after a byte that
/// is no letter, for a transform whose output for a line is its outputs for
/// the pieces one after the other: so a line of any length takes the memory
/// of a few pieces and the time of all the threads.
void TransformLines(const LineTransform& transform, std::istream& in, std::ostream& out, unsigned jobs,
                    size_t piece_bytes = 0);

/// The number of jobs when none is asked for: one per core.
unsigned DefaultJobs();

}  // namespace quenvar
