// One open document: its text, its version, and the conversion between
// editor positions (line and character) and byte offsets in the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quenvar::lsp {

/// How the client counts characters within a line.
enum class PositionEncoding { kUtf16, kUtf8 };

/// A place in a document as the protocol gives it: zero-based line, and
/// zero-based character in the negotiated encoding.
struct Position {
  int64_t line = 0;
  int64_t character = 0;
  bool operator==(const Position&) const = default;
};

/// Where the line that follows the one holding byte `offset` starts: just
/// past the next line end, which is LF, CR LF or a lone CR, as the protocol
/// counts them; the text's size when no line end follows.
size_t NextLineStart(std::string_view text, size_t offset);
/// Where the line holding byte `offset` starts (`offset` clamped to the text).
size_t LineStartAt(std::string_view text, size_t offset);
/// Where the text of the line that starts at `line_start` ends: at its line
/// end, or at the text's end.
size_t LineTextEnd(std::string_view text, size_t line_start);

/// A document's UTF-8 text with the byte offset of each line's start.
class TextDocument {
 public:
  TextDocument(std::string text, int64_t version);

  const std::string& Text() const { return text_; }
  int64_t Version() const { return version_; }
  void SetVersion(int64_t version) { version_ = version; }

  /// The byte offset of `position`, clamped into the document: a line past
  /// the end means the end, a character past the line's end means its end,
  /// and a character inside a multi-byte sequence moves to its start.
  size_t OffsetOf(Position position, PositionEncoding encoding) const;
  /// The position of byte `offset` (clamped to the text's size).
  Position PositionOf(size_t offset, PositionEncoding encoding) const;

  /// Replaces the bytes from `begin` to `end` (clamped, swapped when out of
  /// order) with `replacement`. Returns the first and one past the last line
  /// that changed, in the new text.
  std::pair<size_t, size_t> Replace(size_t begin, size_t end, std::string_view replacement);
  /// Replaces the whole text.
  void ReplaceAll(std::string text);

  size_t LineCount() const { return line_starts_.size(); }
  /// Byte offset where line `line` starts (the text's size past the last).
  size_t LineStart(size_t line) const;
  /// The line holding byte `offset`.
  size_t LineOf(size_t offset) const;

 private:
  void IndexLines();

  std::string text_;
  int64_t version_ = 0;
  std::vector<size_t> line_starts_;
};

}  // namespace quenvar::lsp
