// What the fuzz targets share: failing loudly, readable traces, scratch files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/testing/describe.h"
#include "engine/weight_set.h"

class FuzzedDataProvider;

namespace quenvar::fuzz {

/// What a target checks of one input; each target defines it, and the one
/// entry point libFuzzer calls (fuzz_main.cc) hands every input to it.
/// Returns 0, or -1 to keep the input out of the corpus.
int TestOneInput(std::span<const uint8_t> bytes);

/// The input's bytes as text.
inline std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// Prints `what` and `details` and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what, std::string_view details);

/// Fails unless `expected` and `actual` are equal.
void ExpectEqual(std::string_view what, std::string_view expected, std::string_view actual,
                 std::string_view details);

/// A weight set drawn from the end of `data`: mostly defaults, sometimes a
/// small value, an extreme one or any 32-bit value.
WeightSet ConsumeWeights(FuzzedDataProvider& data);

/// The start of an input to the targets that load a word file.
struct WordFileInput {
  WeightSet weights;
  std::string word_file;
  std::string context;  ///< both, readable, for failure messages
};

/// ConsumeWeights, then a word file of up to `max_size` bytes.
WordFileInput ConsumeWordFileInput(FuzzedDataProvider& data, size_t max_size);

/// Replaces the file `path` with `bytes`; fails when it cannot.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

/// A scratch folder of this process under the temporary folder, removed at
/// exit. fuzz/run-fuzzers points TMPDIR at memory, where fsync costs nothing.
const std::filesystem::path& ScratchFolder();

}  // namespace quenvar::fuzz
