// How positions within a line are counted, and which way a session counts.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace quenvar::lsp {

/// How the client counts characters within a line: UTF-16 code units (the
/// protocol's default), UTF-8 bytes, or code points (UTF-32).
enum class PositionEncoding { kUtf16, kUtf8, kUtf32 };

/// The encoding of its protocol name ("utf-16", "utf-8", "utf-32"); none
/// for any other.
std::optional<PositionEncoding> PositionEncodingNamed(std::string_view name);

/// The protocol name of `encoding`.
const char* NameOf(PositionEncoding encoding);

/// The encoding for a session: when the client lists `general.positionEncodings`
/// (`offered`), UTF-8 if it is among them, else UTF-16, which every client
/// must support; when it lists none, `fallback`, the user's setting for a
/// client that counts its own way without saying so.
PositionEncoding NegotiatedEncoding(const nlohmann::json& offered, PositionEncoding fallback);

}  // namespace quenvar::lsp
