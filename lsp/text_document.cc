#include "lsp/text_document.h"

#include <algorithm>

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
  return bytes == 4 && lead >= 0xF0 ? 2 : 1;  // outside the BMP: a surrogate pair
}

/// Appends to `starts` the start of each line after the one that starts at
/// `line_start`; a line end at the very end starts an empty last line.
void AddLineStartsAfter(std::string_view text, size_t line_start, std::vector<size_t>& starts) {
  for (size_t end = LineTextEnd(text, line_start); end < text.size(); end = LineTextEnd(text, line_start)) {
    line_start = NextLineStart(text, end);
    starts.push_back(line_start);
  }
}

}  // namespace

size_t NextLineStart(std::string_view text, size_t offset) {
  const size_t end = text.find_first_of("\r\n", std::min(offset, text.size()));
  if (end == std::string_view::npos) return text.size();
  return end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
}

size_t LineStartAt(std::string_view text, size_t offset) {
  offset = std::min(offset, text.size());
  // The LF of a CR LF belongs to the line that the CR ends.
  if (offset > 0 && offset < text.size() && text[offset] == '\n' && text[offset - 1] == '\r') --offset;
  const size_t end = offset == 0 ? std::string_view::npos : text.find_last_of("\r\n", offset - 1);
  return end == std::string_view::npos ? 0 : end + 1;
}

size_t LineTextEnd(std::string_view text, size_t line_start) {
  const size_t end = text.find_first_of("\r\n", std::min(line_start, text.size()));
  return end == std::string_view::npos ? text.size() : end;
}

TextDocument::TextDocument(std::string text, int64_t version)
    : text_(std::move(text)), version_(version) {
  IndexLines();
}

void TextDocument::IndexLines() {
  line_starts_.assign(1, 0);
  AddLineStartsAfter(text_, 0, line_starts_);
}

size_t TextDocument::LineStart(size_t line) const {
  return line < line_starts_.size() ? line_starts_[line] : text_.size();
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
  const size_t line_end = LineTextEnd(text_, offset);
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
  line_starts_.resize(rebuilt_line + 1);
  AddLineStartsAfter(text_, line_starts_[rebuilt_line], line_starts_);
  const size_t last_line = LineOf(std::min(begin + replacement.size(), text_.size()));
  return {std::min(first_line, LineOf(begin)), last_line + 1};
}

void TextDocument::ReplaceAll(std::string text) {
  text_ = std::move(text);
  IndexLines();
}

}  // namespace quenvar::lsp
