// One open document: its text, its version, its lines, the conversion
// between editor positions (line and character) and byte offsets, and where
// it changed since it was last checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/position_encoding.h"

namespace quenvar::lsp {

/// A place in a document as the protocol gives it: zero-based line, and
/// zero-based character in the negotiated encoding.
struct Position {
  int64_t line = 0;
  int64_t character = 0;
  bool operator==(const Position&) const = default;
};

/// A stretch of a document as the protocol gives it.
struct Range {
  Position start;
  Position end;
  bool operator==(const Range&) const = default;
};

/// Where a text changed since it was last checked: bytes [begin, old_end)
/// of the old text are bytes [begin, new_end) of the new one.
struct ChangedSpan {
  size_t begin = 0;
  size_t old_end = 0;
  size_t new_end = 0;
};

/// `span` widened by one more edit that replaced bytes [begin, end) of the
/// current text with `inserted` bytes; none gives just that edit.
ChangedSpan WidenedSpan(const std::optional<ChangedSpan>& span, size_t begin, size_t end, size_t inserted);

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
  /// The positions of bytes `begin` and `end`.
  Range RangeOf(size_t begin, size_t end, PositionEncoding encoding) const;

  /// Replaces the text between `start` and `end` (in either order, clamped
  /// into the document) with `replacement`, and widens Changes() by it.
  void Edit(Position start, Position end, std::string_view replacement, PositionEncoding encoding);
  /// Where the text changed through Edit since ForgetChanges; none when it did not.
  const std::optional<ChangedSpan>& Changes() const { return changes_; }
  void ForgetChanges() { changes_.reset(); }

  /// Replaces the bytes from `begin` to `end` (clamped, swapped when out of
  /// order) with `replacement`. Returns the first and one past the last line
  /// that changed, in the new text.
  std::pair<size_t, size_t> Replace(size_t begin, size_t end, std::string_view replacement);
  /// Replaces the whole text.
  void ReplaceAll(std::string text);

  size_t LineCount() const { return line_starts_.size(); }
  /// Byte offset where line `line` starts (the text's size past the last).
  size_t LineStart(size_t line) const;
  /// Byte offset where the text of line `line` stops: at its line break, or
  /// the text's end (the text's size past the last line).
  size_t LineEnd(size_t line) const;
  /// The line holding byte `offset`.
  size_t LineOf(size_t offset) const;

 private:
  /// Indexes the line starts after the start of line `line`.
  void IndexLinesAfter(size_t line);

  std::string text_;
  int64_t version_ = 0;
  std::vector<size_t> line_starts_;
  std::optional<ChangedSpan> changes_;
};

}  // namespace quenvar::lsp
