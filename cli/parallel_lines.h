// Each line of a stream through a transform on several threads, written in
// input order: how correct and suggest go through their input.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quenvar {

/// What one input line (without its line end), numbered from 1, becomes in
/// the output: any number of lines, their line ends included.
using LineTransform = std::function<std::string(std::string_view line, uint64_t number)>;

/// Each line of `in` through `transform` on `jobs` threads, written to
/// `out` in input order. A line ends at LF, one CR before it is dropped, and
/// a last line without LF still counts. Each thread takes the next batch of
/// lines, transforms it and hands it in; a few batches per thread are held
/// at most, so memory does not grow with the input. One job takes one line
/// at a time, so that each line's answer is written before the next line is
/// read. Stops early when `out` fails.
void TransformLines(const LineTransform& transform, std::istream& in, std::ostream& out, unsigned jobs);

/// The number of jobs when none is asked for: one per core.
unsigned DefaultJobs();

}  // namespace quenvar
