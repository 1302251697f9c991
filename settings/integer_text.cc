/*
 * Converts between integer text and int32_t. ParseIntegerText skips leading spaces, lets
 * TakeHexMarker strip a marker and pick the base, and hands the rest to one of two digit parsers,
 * which refuse the whole text at the first stray byte. ParseWeight trims both ends first and turns
 * a refusal into the fallback.
 */
#include "settings/integer_text.h"

#include "engine/text.h"

namespace quenvar {
namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

/// Consumes a hex marker at the front of `text`; false when there is none.
bool TakeHexMarker(std::string_view& text) {
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    text.remove_prefix(1);
    return true;
  }
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    return true;
  }
  return false;
}

std::optional<int32_t> ParseHexDigits(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint64_t>(digit);
    // Checking after each digit keeps `value` within 32 bits before the next multiplication, so 64
    // bits never wrap.
    if (value > UINT32_MAX) return std::nullopt;  // leading zeros never get here
  }
  // Keeps the bit pattern: $FFFFFFFF is 4294967295 unsigned and becomes -1.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

std::optional<int32_t> ParseSignedDecimal(std::string_view text) {
  bool negative = false;
  if (text.starts_with('+') || text.starts_with('-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The negative side reaches one further: 2147483648 is allowed after '-', but only 2147483647
  // without it.
  const uint64_t limit = negative ? uint64_t{1} << 31 : (uint64_t{1} << 31) - 1;
  uint64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  const int64_t value = negative ? -static_cast<int64_t>(magnitude)
                                 : static_cast<int64_t>(magnitude);
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<int32_t> ParseIntegerText(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  // The marker is tried before any sign, so "-$1F" goes to the decimal parser and fails at '$'.
  if (TakeHexMarker(text)) return ParseHexDigits(text);
  return ParseSignedDecimal(text);
}

int32_t ParseWeight(std::string_view text, int32_t fallback) {
  return ParseIntegerText(Trim(text)).value_or(fallback);
}

std::string IntToStr(int32_t value) { return std::to_string(value); }

}  // namespace quenvar
