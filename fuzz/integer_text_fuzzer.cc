// Integer text against a plain reference: every text either gives the value
// that the reference gives or is refused by both, ParseWeight trims and falls
// back, and every value read writes back as decimal that reads as itself.
//
// Input: the text; the fallback of ParseWeight comes from its last bytes.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "settings/integer_text.h"

namespace quenvar::fuzz {
namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) {
  return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// Digits without their leading zeros; "0" when all are zeros.
std::string_view Significant(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits;
}

/// The rules read word by word: blanks, then a hex marker and at most eight
/// significant hex digits, or a sign and decimal digits inside int32.
std::optional<int32_t> ReferenceValue(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  size_t marker = 0;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    marker = 2;
  } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    marker = 1;
  }
  if (marker > 0) {
    std::string_view hex = text.substr(marker);
    if (hex.empty()) return std::nullopt;
    for (char c : hex) {
      if (!IsHexDigit(c)) return std::nullopt;
    }
    hex = Significant(hex);
    if (hex.size() > 8) return std::nullopt;
    const unsigned long bits = std::stoul(std::string(hex), nullptr, 16);
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
  }
  const bool negative = text.starts_with('-');
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  for (char c : text) {
    if (!IsDecimalDigit(c)) return std::nullopt;
  }
  text = Significant(text);
  if (text.size() > 10) return std::nullopt;
  const long long magnitude = std::stoll(std::string(text));
  const long long value = negative ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string_view TrimControlsAndBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

std::string Shown(std::optional<int32_t> value) {
  return value ? std::to_string(*value) : "refused";
}

}  // namespace

int TestOneInput(std::span<const uint8_t> bytes) {
  FuzzedDataProvider data(bytes.data(), bytes.size());
  const int32_t fallback = data.ConsumeIntegral<int32_t>();
  const std::string text = data.ConsumeRemainingBytesAsString();
  const std::string context = "text \"" + Escaped(text) + "\"";

  const std::optional<int32_t> value = ParseIntegerText(text);
  ExpectEqual("ParseIntegerText", Shown(ReferenceValue(text)), Shown(value), context);

  const std::optional<int32_t> trimmed = ReferenceValue(TrimControlsAndBlanks(text));
  ExpectEqual("ParseWeight", std::to_string(trimmed.value_or(fallback)),
              std::to_string(ParseWeight(text, fallback)), context);

  if (value) {
    char decimal[16];
    std::snprintf(decimal, sizeof decimal, "%d", static_cast<int>(*value));
    const std::string written = IntToStr(*value);
    ExpectEqual("IntToStr", decimal, written, context);
    ExpectEqual("IntToStr read back", written, Shown(ParseIntegerText(written)), context);
  }
  return 0;
}

}  // namespace quenvar::fuzz
