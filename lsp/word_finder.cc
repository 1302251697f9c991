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
/// after it ("src/main.cc"). "and/or" is prose, not a path. In code a
/// backslash separates only when doubled, as in a string "C:\\Users": a
/// single one starts an escape.
bool IsPath(std::string_view chunk, bool code) {
  const std::string_view backslash = code ? "\\\\" : "\\";
  size_t backslashes = 0;
  for (size_t at = chunk.find(backslash); at != std::string_view::npos; at = chunk.find(backslash, at + backslash.size())) {
    ++backslashes;
  }
  const size_t separators = static_cast<size_t>(std::count(chunk.begin(), chunk.end(), '/')) + backslashes;
  if (separators == 0) return false;
  if (chunk.starts_with('/') || chunk.starts_with("~/") || chunk.starts_with("./") ||
      chunk.starts_with("../") || chunk.starts_with(backslash) ||
      (chunk.size() > 2 && IsAsciiLetter(chunk[0]) && chunk[1] == ':' && chunk.substr(2).starts_with(backslash))) {
    return true;
  }
  if (separators >= 2) return true;
  size_t last = chunk.rfind('/');
  const size_t last_backslash = backslashes > 0 ? chunk.rfind(backslash) : std::string_view::npos;
  if (last == std::string_view::npos || (last_backslash != std::string_view::npos && last_backslash > last)) {
    last = last_backslash;
  }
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

/// Python's string prefixes, any case: f'...', rb'...'.
bool IsStringPrefix(std::string_view letters) {
  static constexpr std::string_view kPrefixes[] = {"f", "r", "b", "u", "rb", "br", "fr", "rf"};
  for (std::string_view prefix : kPrefixes) {
    if (letters.size() == prefix.size() &&
        std::equal(letters.begin(), letters.end(), prefix.begin(),
                   [](char a, char b) { return (a | 0x20) == b; })) {
      return true;
    }
  }
  return false;
}

/// The letters that make an escape after a backslash in C-like languages,
/// Python and the shell: \n, \t, \x41, \u00e9, \N{...}, \e. Before any
/// other letter the backslash stands for itself ("C:\Program Files").
bool IsEscapeLetter(char c) {
  static constexpr std::string_view kLetters = "abefnrtvxuUN";
  return kLetters.find(c) != std::string_view::npos;
}

class Finder {
 public:
  Finder(std::string_view text, const WordRules& rules) : text_(text), rules_(rules) {}

  std::vector<WordSpan> Run() {
    size_t at = 0;
    while (at < text_.size()) {
      if (const size_t end_length = ChunkEndAt(text_, at)) {
        at += end_length;
        continue;
      }
      if (OpensPrefixedString(at)) {
        ++at;
        continue;
      }
      size_t end = at;
      while (end < text_.size() && ChunkEndAt(text_, end) == 0 && !OpensPrefixedString(end)) ++end;
      at = std::max(end, Chunk(at, end));
    }
    return std::move(words_);
  }

 private:
  /// In code, the quote at `at` opens a string whose prefix letters stand
  /// just before it ("f'ftp" is f, then a string holding ftp).
  bool OpensPrefixedString(size_t at) const {
    if (!rules_.code || text_[at] != '\'') return false;
    size_t begin = at;
    while (begin > 0 && IsAsciiLetter(text_[begin - 1])) --begin;
    if (begin > 0 && IsWordByte(text_[begin - 1])) return false;
    return IsStringPrefix(text_.substr(begin, at - begin));
  }

  /// Where the string escape starting with the backslash at `at` ends:
  /// \xHH..., \uHHHH, \UHHHHHHHH or one letter, within the chunk ending at
  /// `end`; \u{...} and \N{...} past their '}', which ends a chunk.
  size_t EscapeEnd(size_t at, size_t end) const {
    size_t next = at + 2;
    const char letter = text_[at + 1];
    if (next < text_.size() && text_[next] == '{' && (letter == 'u' || letter == 'N')) {
      const size_t close = text_.find('}', next);
      return close == std::string_view::npos ? text_.size() : close + 1;
    }
    const size_t most = letter == 'x' ? end : letter == 'u' ? 4 : letter == 'U' ? 8 : 0;
    for (size_t digits = 0; digits < most && next < end && IsHexDigit(text_[next]); ++digits) ++next;
    return next;
  }

  /// Finds the words of chunk [begin, end); returns where it stopped (past
  /// `end` when an escape reached beyond it).
  size_t Chunk(size_t begin, size_t end) {
    const std::string_view chunk = text_.substr(begin, end - begin);
    if (IsUrl(chunk) || IsEmail(chunk) || IsPath(chunk, rules_.code)) return end;
    size_t at = begin;
    while (at < end) {
      if (rules_.code && text_[at] == '\\' && at + 1 < end) {
        if (text_[at + 1] == '\\') {
          at += 2;
        } else {
          at = IsEscapeLetter(text_[at + 1]) ? EscapeEnd(at, end) : at + 1;
        }
        continue;
      }
      if (!IsWordByte(text_[at])) {
        ++at;
        continue;
      }
      if (StartsWithUuid(text_.substr(at, end - at))) {
        at += 36;
        continue;
      }
      if (at > begin && text_[at - 1] == '@' && (at - 1 == begin || !IsWordByte(text_[at - 2]))) {
        // A handle or a decorator: @cclauss in a changelog, @property.
        while (at < end && IsWordByte(text_[at])) ++at;
        continue;
      }
      size_t run_end = at;
      while (run_end < end && (IsWordByte(text_[run_end]) || IsInnerApostrophe(run_end, end))) ++run_end;
      Identifier(at, run_end);
      at = run_end;
    }
    return at;
  }

  bool IsInnerApostrophe(size_t at, size_t end) const {
    return text_[at] == '\'' && at > 0 && IsAsciiLetter(text_[at - 1]) && at + 1 < end &&
           IsAsciiLetter(text_[at + 1]);
  }

  /// The length of U+2019 or U+02BC at `at` when it stands between two
  /// letters of A to Z, as word processors and phones type the apostrophe
  /// ("isn’t"); 0 for anything else. The speller reads it as "'".
  size_t TypographicApostropheAt(size_t at, size_t end) const {
    static constexpr std::string_view kApostrophes[] = {"\xe2\x80\x99", "\xca\xbc"};
    if (at == 0 || !IsAsciiLetter(text_[at - 1])) return 0;
    for (std::string_view apostrophe : kApostrophes) {
      const size_t after = at + apostrophe.size();
      if (after < end && text_.substr(at, apostrophe.size()) == apostrophe && IsAsciiLetter(text_[after])) {
        return apostrophe.size();
      }
    }
    return 0;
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
        if (const size_t typographic = TypographicApostropheAt(piece_end, end)) {
          piece_end += typographic;
          continue;
        }
        foreign = foreign || IsNonAscii(text_[piece_end]);
        ++piece_end;
      }
      if (!foreign) SplitCase(at, piece_end);
      at = piece_end;
    }
  }

  bool Known(size_t begin, size_t end) const {
    return rules_.known && rules_.known(text_.substr(begin, end - begin));
  }

  /// Cuts a run of letters where its case changes, unless it is known
  /// whole: before an upper-case letter that follows a lower-case one; and
  /// in a run of capitals that a lower-case letter follows, before its last
  /// capital when the word that capital starts is known (HTTP|Server), else
  /// after the capitals when they are known (GL|sizei), else not at all.
  void SplitCase(size_t begin, size_t end) {
    // Most runs have no case change; they need no look-up here.
    const bool has_capital_inside =
        std::any_of(text_.begin() + static_cast<std::ptrdiff_t>(begin) + 1,
                    text_.begin() + static_cast<std::ptrdiff_t>(end), IsUpper);
    if (!has_capital_inside || Known(begin, end)) {
      Emit(begin, end);
      return;
    }
    std::vector<size_t> cuts = {begin};
    for (size_t i = begin + 1; i < end; ++i) {
      const char before = text_[i - 1];
      const char here = text_[i];
      if (IsLower(before) && IsUpper(here)) {
        cuts.push_back(i);
      } else if (IsUpper(before) && IsUpper(here) && i + 1 < end && IsLower(text_[i + 1])) {
        size_t word_end = i + 1;
        while (word_end < end && IsLower(text_[word_end])) ++word_end;
        if (!rules_.known || Known(i, word_end)) {
          cuts.push_back(i);
        } else if (Known(cuts.back(), i + 1)) {
          cuts.push_back(i + 1);
        }
      }
    }
    cuts.push_back(end);
    EmitJoiningKnownNeighbours(cuts);
  }

  /// Emits the parts between `cuts`, two neighbours as one where they are
  /// known together (Java and Script).
  void EmitJoiningKnownNeighbours(const std::vector<size_t>& cuts) {
    for (size_t part = 0; part + 1 < cuts.size(); ++part) {
      if (part + 2 < cuts.size() && Known(cuts[part], cuts[part + 2])) {
        Emit(cuts[part], cuts[part + 2]);
        ++part;
      } else {
        Emit(cuts[part], cuts[part + 1]);
      }
    }
  }

  void Emit(size_t begin, size_t end) {
    if (end - begin >= rules_.min_length) words_.push_back({begin, end - begin});
  }

  std::string_view text_;
  const WordRules& rules_;
  std::vector<WordSpan> words_;
};

}  // namespace

std::vector<WordSpan> FindWords(std::string_view text, const WordRules& rules) {
  return Finder(text, rules).Run();
}

}  // namespace quenvar::lsp
