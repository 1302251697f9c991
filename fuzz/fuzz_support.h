// What the fuzz targets share: failing loudly, readable traces, scratch files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/testing/describe.h"
#include "engine/weight_set.h"

class FuzzedDataProvider;

namespace quenvar::fuzz {

/// Prints `what` and `details` and aborts, so that libFuzzer keeps the input.
[[noreturn]] void Fail(std::string_view what, std::string_view details);

/// Fails unless `expected` and `actual` are equal.
void ExpectEqual(std::string_view what, std::string_view expected, std::string_view actual,
                 std::string_view details);

/// A weight set drawn from the end of `data`: mostly defaults, sometimes a
/// small value, an extreme one or any 32-bit value.
WeightSet ConsumeWeights(FuzzedDataProvider& data);

/// Replaces the file `path` with `bytes`; fails when it cannot.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

/// A scratch folder of this process under the temporary folder, removed at
/// exit. fuzz/run-fuzzers points TMPDIR at memory, where fsync costs nothing.
const std::filesystem::path& ScratchFolder();

}  // namespace quenvar::fuzz
