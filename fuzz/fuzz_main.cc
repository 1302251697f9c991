// The entry point libFuzzer calls, the same for every target: the input goes
// to the target's own TestOneInput.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  return quenvar::fuzz::TestOneInput({bytes, size});
}
