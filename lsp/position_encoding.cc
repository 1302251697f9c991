/*
 * Turns position encodings into their protocol names and back, and picks the one a session uses
 * from the client's offer.
 */
#include "lsp/position_encoding.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace quenvar::lsp {

std::optional<PositionEncoding> PositionEncodingNamed(std::string_view name) {
  if (name == "utf-16") return PositionEncoding::kUtf16;
  if (name == "utf-8") return PositionEncoding::kUtf8;
  if (name == "utf-32") return PositionEncoding::kUtf32;
  return std::nullopt;
}

const char* NameOf(PositionEncoding encoding) {
  switch (encoding) {
    case PositionEncoding::kUtf8:
      return "utf-8";
    case PositionEncoding::kUtf32:
      return "utf-32";
    // UTF-16 shares the return after the switch, so that every path returns a name.
    case PositionEncoding::kUtf16:
      break;
  }
  return "utf-16";
}

PositionEncoding NegotiatedEncoding(const nlohmann::json& offered, PositionEncoding fallback) {
  if (!offered.is_array() || offered.empty()) return fallback;
  // Bytes are what the server counts in anyway, so they win when offered.
  const bool utf8 = std::find(offered.begin(), offered.end(), "utf-8") != offered.end();
  // A list without "utf-8" gives UTF-16 whatever `fallback` is, even when it holds only "utf-32".
  return utf8 ? PositionEncoding::kUtf8 : PositionEncoding::kUtf16;
}

}  // namespace quenvar::lsp
