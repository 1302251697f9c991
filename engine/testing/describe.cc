/*
 * Turns raw bytes, weight sets and scan kernels into printable text for test failures.
 */
#include "engine/testing/describe.h"

#include <cstdio>

namespace quenvar {

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped as well, to \x5c, so that a typed "\x41" cannot be mistaken for an
    // escaped byte.
    if (byte >= 32 && byte < 127 && byte != '\\') {
      out += c;
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    }
  }
  return out;
}

std::string Describe(const WeightSet& weights) {
  std::string out;
  for (const WeightField& field : kWeightFields) {
    out += std::string(field.name) + "=" + std::to_string(weights.*field.member) + " ";
  }
  return out;
}

// GoogleTest finds this by argument-dependent look-up, so it must stay in the namespace of its
// type.
void PrintTo(const NamedScanKernel& kernel, std::ostream* out) { *out << kernel.name; }

}  // namespace quenvar
