/*
 * Supplies the fuzz targets with inputs drawn from the fuzzer's bytes, files to load them from,
 * and checks that end in an abort. ConsumeWordFileInput builds on ConsumeWeights and also prepares
 * the failure context, which a target hands on to ExpectEqual or Fail.
 */
#include "fuzz/fuzz_support.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>

#include "testing/temp_dir.h"

namespace quenvar::fuzz {

void Fail(std::string_view what, std::string_view details) {
  // A string_view need not end in NUL, so its length is passed as the precision.
  std::fprintf(stderr, "\n*** %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
               static_cast<int>(details.size()), details.data());
  std::abort();
}

void ExpectEqual(std::string_view what, std::string_view expected, std::string_view actual,
                 std::string_view details) {
  if (expected == actual) return;
  Fail(what, "expected \"" + Escaped(expected) + "\"\n  actual \"" + Escaped(actual) +
                 "\"\n" + std::string(details));
}

WeightSet ConsumeWeights(FuzzedDataProvider& data) {
  WeightSet weights;
  for (const WeightField& field : kWeightFields) {
    int32_t& weight = weights.*field.member;
    // Remainders 0 to 2 keep the default: byte 10 gives 2, while 13 gives 5, the minimum. Once the
    // data runs out the draw is 0, so the remaining weights stay at their defaults.
    switch (data.ConsumeIntegral<uint8_t>() % 8) {
      case 3: weight = data.ConsumeIntegral<int8_t>(); break;
      case 4: weight = data.ConsumeIntegral<int16_t>(); break;
      case 5: weight = std::numeric_limits<int32_t>::min(); break;
      case 6: weight = std::numeric_limits<int32_t>::max(); break;
      case 7: weight = data.ConsumeIntegral<int32_t>(); break;
      default: break;  // the default, the usual case
    }
  }
  return weights;
}

WordFileInput ConsumeWordFileInput(FuzzedDataProvider& data, size_t max_size) {
  WordFileInput input;
  input.weights = ConsumeWeights(data);
  // Drawn after the weights because the string, taken from the front, could use up the bytes they
  // need.
  input.word_file = data.ConsumeRandomLengthString(max_size);
  input.context =
      "word file \"" + Escaped(input.word_file) + "\"\nweights " + Describe(input.weights);
  return input;
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("cannot write a scratch file", path.string());
}

const std::filesystem::path& ScratchFolder() {
  // Built on the first call and shared by later ones, so files persist between inputs until
  // rewritten.
  static const test_support::TempDir folder;
  return folder.path();
}

}  // namespace quenvar::fuzz
