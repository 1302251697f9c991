// The integer text accepted in the settings file and the weights dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quenvar {

/// The value of `text` if it is integer text: optional leading spaces, then a
/// signed decimal in the 32-bit range, or a hex marker ($, x, X, 0x, 0X) with
/// up to 32 bits of hex digits read as two's complement. Nothing may follow.
std::optional<int32_t> ParseIntegerText(std::string_view text);

/// `text` trimmed of the bytes 0 to 32 and read as integer text, else `fallback`.
int32_t ParseWeight(std::string_view text, int32_t fallback);

/// Plain decimal: digits with a leading '-' when negative, nothing else.
std::string IntToStr(int32_t value);

}  // namespace quenvar
