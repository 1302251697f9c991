// Reading and writing messages framed with a Content-Length header.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace quenvar::lsp {

/// The largest message body read; a longer one is skipped. Sized to what a
/// real document needs: editors hand a language server no file above 50 MB
/// (VS Code's limit for extensions), the session test opens one of 50 MB,
/// and its JSON text is a little longer.
inline constexpr size_t kMaxMessageBytes = size_t{64} << 20;

/// What one read from the stream gave.
struct Frame {
  enum class Kind {
    kMessage,    ///< `body` holds one whole message
    kMalformed,  ///< a header block without a usable Content-Length; skipped
    kOversized,  ///< a Content-Length over kMaxMessageBytes: `length` bytes to skip
    kEnd,        ///< the stream ended, possibly inside a message
  };
  Kind kind = Kind::kEnd;
  std::string body;
  std::string problem;  ///< why a frame was malformed, too long or cut off, for the log
  size_t length = 0;    ///< of a body too long to read
};

/// Reads the next framed message from `in`. Header lines end in CR LF (a bare
/// LF is accepted too); unknown headers are ignored. The body is read as it
/// arrives, so a header that claims more bytes than are sent costs no memory.
/// A body over the limit is not read: the frame says so at once, so that the
/// caller can log it before SkipBody passes over it.
Frame ReadFrame(std::istream& in);

/// Passes over the `length` bytes of an oversized body; a problem saying so
/// when the stream ends first, else empty.
std::string SkipBody(std::istream& in, size_t length);

/// Writes `body` with its Content-Length header and flushes.
void WriteFrame(std::ostream& out, std::string_view body);

}  // namespace quenvar::lsp
