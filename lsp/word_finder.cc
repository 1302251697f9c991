#include "lsp/word_finder.h"

#include <algorithm>

#include "engine/word_breaks.h"

namespace quenvar::lsp {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsNonAscii(char c) { return static_cast<unsigned char>(c) >= 0x80; }
bool IsWordByte(char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '_' || IsNonAscii(c); }

/// Bytes that end a chunk: blanks, brackets, quotes and list punctuation.
/// An apostrophe is no end, so "isn't" stays whole; one at either end of a
/// word is dropped when the chunk is split.
bool EndsChunk(char c) {
  switch (c) {
    case ' ': case '\t': case '\n': case '\r': case '\f': case '\v':
    case '(': case ')': case '[': case ']': case '{': case '}': case '<': case '>':
    case '"': case '`': case ',': case ';': case '|': case '*':
      return true;
    default:
      return false;
  }
}

/// How many bytes of the chunk end at `at` of `text`: one for such a byte,
/// the whole character for a Unicode space or typographic mark (a curly
/// quote, a dash, an ellipsis), which would otherwise glue the word beside
/// it into one with letters beyond A to Z; 0 inside a chunk.
size_t ChunkEndAt(std::string_view text, size_t at) {
  if (EndsChunk(text[at])) return 1;
  return TypographicBreakAt(text, at);
}

bool IsUrl(std::string_view chunk) {
  const size_t scheme_end = chunk.find("://");
  if (scheme_end != std::string_view::npos && scheme_end > 0 &&
      std::all_of(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(scheme_end),
                  [](char c) { return IsAsciiLetter(c) || IsDigit(c) || c == '+' || c == '.' || c == '-'; })) {
    return true;
  }
  return chunk.starts_with("www.") || chunk.starts_with("mailto:");
}

bool IsEmail(std::string_view chunk) {
  const size_t at = chunk.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view domain = chunk.substr(at + 1);
  const size_t dot = domain.find('.');
  return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size();
}

/// A path names folders: it starts at the root, the home folder or the
/// current folder, or it has two separators, or one and a file extension
/// after it ("src/main.cc"). "and/or" is prose, not a path.
bool IsPath(std::string_view chunk) {
  const size_t separators = static_cast<size_t>(std::count(chunk.begin(), chunk.end(), '/')) +
                            static_cast<size_t>(std::count(chunk.begin(), chunk.end(), '\\'));
  if (separators == 0) return false;
  if (chunk.starts_with('/') || chunk.starts_with("~/") || chunk.starts_with("./") ||
      chunk.starts_with("../") || chunk.starts_with('\\') ||
      (chunk.size() > 2 && IsAsciiLetter(chunk[0]) && chunk[1] == ':' && chunk[2] == '\\')) {
    return true;
  }
  if (separators >= 2) return true;
  const size_t last = chunk.find_last_of("/\\");
  const size_t dot = chunk.find('.', last);
  return dot != std::string_view::npos && dot + 1 < chunk.size() && IsAsciiLetter(chunk[dot + 1]);
}

/// 8-4-4-4-12 hexadecimal digits with hyphens, at the start of `text`.
bool StartsWithUuid(std::string_view text) {
  static constexpr size_t kGroups[] = {8, 4, 4, 4, 12};
  size_t at = 0;
  for (size_t group = 0; group < 5; ++group) {
    for (size_t i = 0; i < kGroups[group]; ++i, ++at) {
      if (at >= text.size() || !IsHexDigit(text[at])) return false;
    }
    if (group < 4) {
      if (at >= text.size() || text[at] != '-') return false;
      ++at;
    }
  }
  return at == text.size() || !IsWordByte(text[at]);
}

/// A run of word bytes that is a number, not words: 0x1F, 0b101, 42, or
/// hexadecimal digits mixing letters and digits (a hash such as 3fa9c0d).
bool IsNumber(std::string_view run) {
  if (run.size() > 2 && run[0] == '0' && (run[1] == 'x' || run[1] == 'X' || run[1] == 'b')) return true;
  const bool all_hex = std::all_of(run.begin(), run.end(), IsHexDigit);
  return all_hex && std::any_of(run.begin(), run.end(), IsDigit);
}

class Finder {
 public:
  Finder(std::string_view text, size_t min_length) : text_(text), min_length_(min_length) {}

  std::vector<WordSpan> Run() {
    size_t at = 0;
    while (at < text_.size()) {
      if (const size_t end_length = ChunkEndAt(text_, at)) {
        at += end_length;
        continue;
      }
      size_t end = at;
      while (end < text_.size() && ChunkEndAt(text_, end) == 0) ++end;
      Chunk(at, end);
      at = end;
    }
    return std::move(words_);
  }

 private:
  void Chunk(size_t begin, size_t end) {
    const std::string_view chunk = text_.substr(begin, end - begin);
    if (IsUrl(chunk) || IsEmail(chunk) || IsPath(chunk)) return;
    size_t at = begin;
    while (at < end) {
      if (!IsWordByte(text_[at])) {
        ++at;
        continue;
      }
      if (StartsWithUuid(text_.substr(at, end - at))) {
        at += 36;
        continue;
      }
      size_t run_end = at;
      while (run_end < end && (IsWordByte(text_[run_end]) || IsInnerApostrophe(run_end, end))) ++run_end;
      Identifier(at, run_end);
      at = run_end;
    }
  }

  bool IsInnerApostrophe(size_t at, size_t end) const {
    return text_[at] == '\'' && at > 0 && IsAsciiLetter(text_[at - 1]) && at + 1 < end &&
           IsAsciiLetter(text_[at + 1]);
  }

  /// Splits an identifier into its words.
  void Identifier(size_t begin, size_t end) {
    if (IsNumber(text_.substr(begin, end - begin))) return;
    size_t at = begin;
    while (at < end) {
      if (!IsAsciiLetter(text_[at]) && !IsNonAscii(text_[at])) {
        ++at;
        continue;
      }
      size_t piece_end = at;
      bool foreign = false;
      while (piece_end < end && (IsAsciiLetter(text_[piece_end]) || IsNonAscii(text_[piece_end]) ||
                                 IsInnerApostrophe(piece_end, end))) {
        foreign = foreign || IsNonAscii(text_[piece_end]);
        ++piece_end;
      }
      if (!foreign) SplitCase(at, piece_end);
      at = piece_end;
    }
  }

  /// Cuts a run of letters where its case changes: before an upper-case
  /// letter that follows a lower-case one, and before the last upper-case
  /// letter of a run of them that a lower-case letter follows.
  void SplitCase(size_t begin, size_t end) {
    size_t word_start = begin;
    for (size_t i = begin + 1; i < end; ++i) {
      const char before = text_[i - 1];
      const char here = text_[i];
      const bool lower_to_upper = IsLower(before) && IsUpper(here);
      const bool acronym_end = IsUpper(before) && IsUpper(here) && i + 1 < end && IsLower(text_[i + 1]);
      if (lower_to_upper || acronym_end) {
        Emit(word_start, i);
        word_start = i;
      }
    }
    Emit(word_start, end);
  }

  void Emit(size_t begin, size_t end) {
    if (end - begin >= min_length_) words_.push_back({begin, end - begin});
  }

  std::string_view text_;
  size_t min_length_;
  std::vector<WordSpan> words_;
};

}  // namespace

std::vector<WordSpan> FindWords(std::string_view text, size_t min_length) {
  return Finder(text, min_length).Run();
}

}  // namespace quenvar::lsp
