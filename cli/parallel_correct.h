// Correcting a stream of lines on several threads, in input order.
#pragma once

#include <iosfwd>

#include "engine/weight_set.h"

namespace quenvar {

class QuenvarClass;

/// CorrectLines with `jobs` threads: each takes the next batch of lines,
/// recognizes it and hands it in, and the batches are written in input
/// order. A few batches per thread are held at most, so memory does not
/// grow with the input.
void CorrectLinesInParallel(const QuenvarClass& dictionary, const WeightSet& weights,
                            std::istream& in, std::ostream& out, unsigned jobs);

/// The number of jobs when none is asked for: one per core.
unsigned DefaultJobs();

}  // namespace quenvar
