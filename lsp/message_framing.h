// Reading and writing messages framed with a Content-Length header.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quenvar::lsp {

/// The largest message body read; a longer one is skipped as malformed.
inline constexpr size_t kMaxMessageBytes = size_t{1} << 30;

/// What one read from the stream gave.
struct Frame {
  enum class Kind {
    kMessage,    ///< `body` holds one whole message
    kMalformed,  ///< a header block without a usable Content-Length; skipped
    kEnd,        ///< the stream ended, possibly inside a message
  };
  Kind kind = Kind::kEnd;
  std::string body;
  std::string problem;  ///< why a frame was malformed or cut off, for the log
};

/// Reads the next framed message from `in`. Header lines end in CR LF (a bare
/// LF is accepted too); unknown headers are ignored. The body is read as it
/// arrives, so a header that claims more bytes than are sent costs no memory.
Frame ReadFrame(std::istream& in);

/// Writes `body` with its Content-Length header and flushes.
void WriteFrame(std::ostream& out, std::string_view body);

}  // namespace quenvar::lsp
