#include "lsp/text_document.h"

#include <algorithm>

#include "lsp/line_break.h"

namespace quenvar::lsp {
namespace {

/// The length of the UTF-8 sequence led by `lead`; 1 for a stray byte, so
/// that invalid text still advances one byte at a time.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

/// How many code units the character led by `lead` takes in `encoding`.
int64_t UnitsOf(unsigned char lead, size_t bytes, PositionEncoding encoding) {
  if (encoding == PositionEncoding::kUtf8) return static_cast<int64_t>(bytes);
  if (encoding == PositionEncoding::kUtf32) return 1;
  return bytes == 4 && lead >= 0xF0 ? 2 : 1;  // outside the BMP: a surrogate pair
}

}  // namespace

ChangedSpan WidenedSpan(const std::optional<ChangedSpan>& span, size_t begin, size_t end, size_t inserted) {
  const ptrdiff_t shift = static_cast<ptrdiff_t>(inserted) - static_cast<ptrdiff_t>(end - begin);
  if (!span) return {begin, end, begin + inserted};
  // Bytes after max(window end, edit end) are untouched old bytes, moved.
  const size_t new_end = std::max(begin + inserted,
                                  static_cast<size_t>(static_cast<ptrdiff_t>(std::max(span->new_end, end)) + shift));
  const ptrdiff_t total_shift = static_cast<ptrdiff_t>(span->new_end) - static_cast<ptrdiff_t>(span->old_end) + shift;
  return {std::min(span->begin, begin), static_cast<size_t>(static_cast<ptrdiff_t>(new_end) - total_shift), new_end};
}

TextDocument::TextDocument(std::string text, int64_t version)
    : text_(std::move(text)), version_(version), line_starts_{0} {
  IndexLinesAfter(0);
}

void TextDocument::IndexLinesAfter(size_t line) {
  line_starts_.resize(line + 1);
  for (LineBreak at = NextLineBreak(text_, line_starts_[line]); at.length > 0;
       at = NextLineBreak(text_, at.NextLine())) {
    line_starts_.push_back(at.NextLine());
  }
}

size_t TextDocument::LineStart(size_t line) const {
  return line < line_starts_.size() ? line_starts_[line] : text_.size();
}

size_t TextDocument::LineEnd(size_t line) const {
  if (line >= line_starts_.size()) return text_.size();
  return NextLineBreak(text_, line_starts_[line]).at;
}

size_t TextDocument::LineOf(size_t offset) const {
  const auto after = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
  return static_cast<size_t>(after - line_starts_.begin()) - 1;
}

size_t TextDocument::OffsetOf(Position position, PositionEncoding encoding) const {
  if (position.line < 0) return 0;
  if (static_cast<uint64_t>(position.line) >= line_starts_.size()) return text_.size();
  const size_t line = static_cast<size_t>(position.line);
  size_t offset = line_starts_[line];
  const size_t line_end = LineEnd(line);
  int64_t units = 0;
  while (offset < line_end) {
    const auto lead = static_cast<unsigned char>(text_[offset]);
    const size_t bytes = std::min(SequenceLength(lead), line_end - offset);
    const int64_t width = UnitsOf(lead, bytes, encoding);
    if (units + width > position.character) break;
    units += width;
    offset += bytes;
  }
  return offset;
}

Position TextDocument::PositionOf(size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, text_.size());
  const size_t line = LineOf(offset);
  Position position{static_cast<int64_t>(line), 0};
  size_t at = line_starts_[line];
  while (at < offset) {
    const auto lead = static_cast<unsigned char>(text_[at]);
    const size_t bytes = std::min(SequenceLength(lead), text_.size() - at);
    position.character += UnitsOf(lead, bytes, encoding);
    at += bytes;
  }
  return position;
}

Range TextDocument::RangeOf(size_t begin, size_t end, PositionEncoding encoding) const {
  return {PositionOf(begin, encoding), PositionOf(end, encoding)};
}

std::pair<size_t, size_t> TextDocument::Replace(size_t begin, size_t end,
                                                std::string_view replacement) {
  begin = std::min(begin, text_.size());
  end = std::min(end, text_.size());
  if (end < begin) std::swap(begin, end);
  const size_t first_line = LineOf(begin);
  // An LF put right after a CR, or a CR taken from before an LF, moves the
  // line end before the edit too: rebuild from the line before it.
  const size_t rebuilt_line = begin > 0 ? LineOf(begin - 1) : 0;
  text_.replace(begin, end - begin, replacement);
  // Only the line starts after the edit move; rebuilding them from the first
  // changed line keeps a one-letter edit cheap in a long document.
  IndexLinesAfter(rebuilt_line);
  const size_t last_line = LineOf(std::min(begin + replacement.size(), text_.size()));
  return {std::min(first_line, LineOf(begin)), last_line + 1};
}

void TextDocument::Edit(Position start, Position end, std::string_view replacement, PositionEncoding encoding) {
  size_t begin = OffsetOf(start, encoding);
  size_t stop = OffsetOf(end, encoding);
  if (stop < begin) std::swap(begin, stop);
  changes_ = WidenedSpan(changes_, begin, stop, replacement.size());
  Replace(begin, stop, replacement);
}

void TextDocument::ReplaceAll(std::string text) {
  changes_ = WidenedSpan(changes_, 0, text_.size(), text.size());
  text_ = std::move(text);
  IndexLinesAfter(0);
}

}  // namespace quenvar::lsp
