// Letter profiles: how often each letter A to Z occurs in a string.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quenvar {

/// The letter profile of one string; every counter wraps modulo 256.
struct ApproximizerClass {
  uint8_t LetterTotal = 0;
  std::array<uint8_t, 26> LetterCounts{};

  bool operator==(const ApproximizerClass&) const = default;
};

/// The profile of `text`, counting a to z as A to Z and skipping other bytes.
ApproximizerClass MakeApproximizer(std::string_view text);

}  // namespace quenvar
