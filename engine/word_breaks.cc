#include "engine/word_breaks.h"

#include <algorithm>
#include <iterator>

namespace quenvar {
namespace {

constexpr CodePointRange kBreaks[] = {
    {0x00A0, 0x00A1},  // no-break space, inverted exclamation mark
    {0x00A7, 0x00A7},  // section sign
    {0x00AB, 0x00AB},  // left guillemet
    {0x00B6, 0x00B7},  // pilcrow, middle dot
    {0x00BB, 0x00BB},  // right guillemet
    {0x00BF, 0x00BF},  // inverted question mark
    {0x1680, 0x1680},  // ogham space mark
    {0x2000, 0x200B},  // en quad to zero-width space
    {0x2010, 0x2029},  // hyphens, dashes, quotation marks, bullets, ellipsis, line and paragraph separators
    {0x202F, 0x205F},  // narrow no-break space, per mille, primes, angle quotes, marks, medium space
    {0x3000, 0x3003},  // ideographic space, comma, full stop, ditto mark
    {0x3008, 0x3011},  // CJK angle, corner and lenticular brackets
    {0xFEFF, 0xFEFF},  // zero-width no-break space (a byte-order mark)
};

constexpr char32_t kRightSingleQuote = 0x2019;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// The code point of the two- or three-byte sequence at `at`, and its
/// length; {0, 0} for anything else, which holds no break.
std::pair<char32_t, size_t> DecodeAt(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size() && IsContinuation(text[at + 1])) {
    return {static_cast<char32_t>(((lead & 0x1F) << 6) | (text[at + 1] & 0x3F)), 2};
  }
  if (lead >= 0xE0 && lead <= 0xEF && at + 2 < text.size() && IsContinuation(text[at + 1]) &&
      IsContinuation(text[at + 2])) {
    return {static_cast<char32_t>(((lead & 0x0F) << 12) | ((text[at + 1] & 0x3F) << 6) | (text[at + 2] & 0x3F)),
            3};
  }
  return {0, 0};
}

}  // namespace

std::span<const CodePointRange> TypographicBreaks() { return kBreaks; }

size_t TypographicBreakAt(std::string_view text, size_t at) {
  if (at >= text.size()) return 0;
  const std::pair<char32_t, size_t> decoded = DecodeAt(text, at);
  const char32_t code_point = decoded.first;
  const size_t length = decoded.second;
  if (length == 0) return 0;
  const bool listed = std::any_of(std::begin(kBreaks), std::end(kBreaks), [&](const CodePointRange& range) {
    return code_point >= range.first && code_point <= range.last;
  });
  if (!listed) return 0;
  if (code_point == kRightSingleQuote && at > 0 && IsAsciiLetter(text[at - 1]) && at + length < text.size() &&
      IsAsciiLetter(text[at + length])) {
    return 0;
  }
  return length;
}

}  // namespace quenvar
