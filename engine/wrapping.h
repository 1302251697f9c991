// Scores are signed 32-bit and wrap round whatever the weights.
#pragma once

#include <cstdint>

namespace quenvar {

/// The bits of `value` as unsigned, where sums and products wrap without
/// the undefined behaviour of signed overflow.
inline uint32_t Bits(int32_t value) { return static_cast<uint32_t>(value); }

/// The signed value of wrapped `bits`.
inline int32_t Wrapped(uint32_t bits) { return static_cast<int32_t>(bits); }

}  // namespace quenvar
