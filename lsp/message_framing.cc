/*
 * Splits a byte stream into messages by their length headers and writes messages in the same form.
 * ReadFrame collects header lines up to a blank one, then reads the body in chunks; between calls
 * the only state is the stream's own position. After a kOversized frame the body is still unread,
 * so the caller has to pass the frame's `length` to SkipBody before the next ReadFrame, or body
 * bytes would be taken for headers.
 */
#include "lsp/message_framing.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <istream>
#include <optional>
#include <ostream>

namespace quenvar::lsp {
namespace {

constexpr size_t kMaxHeaderLine = 4096;
constexpr size_t kReadChunk = 64 * 1024;

/// One header line without its line end; nullopt at the end of the stream.
/// An overlong line is cut at kMaxHeaderLine and the rest dropped.
std::optional<std::string> ReadHeaderLine(std::istream& in) {
  std::string line;
  for (;;) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) {
      // Text cut off by the stream's end still counts as a line; the call after it gives nullopt.
      if (line.empty()) return std::nullopt;
      return line;
    }
    if (c == '\n') break;
    if (line.size() < kMaxHeaderLine) line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

bool IEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, which a plain char
           // above 0x7F can be, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

/// The value of a Content-Length header line, if `line` is one with a number.
std::optional<size_t> ContentLength(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || !IEquals(TrimBlanks(line.substr(0, colon)), "Content-Length")) {
    return std::nullopt;
  }
  const std::string_view value = TrimBlanks(line.substr(colon + 1));
  size_t length = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
  // from_chars stops at the first byte that is no digit, so "12abc" leaves `end` short of the
  // value's end and is refused, as is a number too large for size_t.
  if (error != std::errc() || end != value.data() + value.size() || value.empty()) return std::nullopt;
  return length;
}

std::string EndedBefore(size_t left) {
  return "the stream ended " + std::to_string(left) + " bytes before the end of a message";
}

}  // namespace

Frame ReadFrame(std::istream& in) {
  std::optional<size_t> length;
  bool bad_length_header = false;
  bool any_header = false;
  for (;;) {
    std::optional<std::string> line = ReadHeaderLine(in);
    if (!line) return {Frame::Kind::kEnd, {}, any_header ? "the stream ended inside a header" : ""};
    if (line->empty()) {
      if (!any_header) continue;  // stray blank lines between messages
      break;
    }
    any_header = true;
    if (const auto value = ContentLength(*line)) {
      length = value;
    } else if (line->find(':') == std::string::npos || IEquals(TrimBlanks(line->substr(0, line->find(':'))), "Content-Length")) {
      // One bad line spoils the block even beside a valid length, but reading goes on to the blank
      // line so that the next call starts after this block.
      bad_length_header = true;
    }
  }
  if (!length || bad_length_header) {
    return {Frame::Kind::kMalformed, {}, "a header block without a valid Content-Length"};
  }
  if (*length > kMaxMessageBytes) {
    return {Frame::Kind::kOversized, {},
            "a message of " + std::to_string(*length) + " bytes, over the limit of " +
                std::to_string(kMaxMessageBytes) + "; skipping it",
            *length};
  }
  Frame frame;
  size_t left = *length;
  char chunk[kReadChunk];
  while (left > 0) {
    in.read(chunk, static_cast<std::streamsize>(std::min(left, kReadChunk)));
    const size_t got = static_cast<size_t>(in.gcount());
    // A short read still counts: with 3 bytes claimed and 2 sent, the first pass takes 2, the
    // second gets 0 and reports 1 byte left.
    if (got == 0) return {Frame::Kind::kEnd, {}, EndedBefore(left)};
    frame.body.append(chunk, got);
    left -= got;
  }
  frame.kind = Frame::Kind::kMessage;
  return frame;
}

std::string SkipBody(std::istream& in, size_t length) {
  char chunk[kReadChunk];
  while (length > 0) {
    // Taking the minimum before the cast keeps a length such as 2^63 from turning negative as a
    // signed streamsize.
    in.read(chunk, static_cast<std::streamsize>(std::min(length, kReadChunk)));
    const size_t got = static_cast<size_t>(in.gcount());
    if (got == 0) return EndedBefore(length);
    length -= got;
  }
  return {};
}

void WriteFrame(std::ostream& out, std::string_view body) {
  out << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  out.flush();
}

}  // namespace quenvar::lsp
