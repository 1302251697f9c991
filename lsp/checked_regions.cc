#include "lsp/checked_regions.h"

#include <algorithm>
#include <array>

#include "lsp/line_break.h"

namespace quenvar::lsp {
namespace {

bool OneOf(std::string_view id, std::initializer_list<std::string_view> ids) {
  for (std::string_view candidate : ids) {
    if (id == candidate) return true;
  }
  return false;
}

/// Index just past the end of the line holding `at` (past its line break).
size_t NextLine(std::string_view text, size_t at) { return NextLineBreak(text, at).NextLine(); }

/// A fence line: up to three blanks, then three or more ` or ~.
std::string_view FenceOf(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && at < 3 && line[at] == ' ') ++at;
  if (at >= line.size() || (line[at] != '`' && line[at] != '~')) return {};
  const char mark = line[at];
  size_t end = at;
  while (end < line.size() && line[end] == mark) ++end;
  return end - at >= 3 ? line.substr(at, end - at) : std::string_view();
}

/// Where a code span that opens with the backticks at `at` ends (past its
/// closing run of as many backticks, on the same line); npos when none closes.
size_t CodeSpanEnd(std::string_view text, size_t at, size_t end) {
  size_t run_end = at;
  while (run_end < end && text[run_end] == '`') ++run_end;
  const std::string_view ticks = text.substr(at, run_end - at);
  const std::string_view line = text.substr(0, end);  // a span closes on its own line
  size_t close = run_end;
  while ((close = line.find(ticks, close)) != std::string_view::npos) {
    size_t close_end = close + ticks.size();
    if (close_end < end && text[close_end] == '`') {  // a longer run is no match
      while (close_end < end && text[close_end] == '`') ++close_end;
      close = close_end;
      continue;
    }
    return close_end;
  }
  return std::string_view::npos;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// Where an HTML tag or an autolink (<https://...>, <a@b.org>) that opens
/// at `at` ends, past its '>' on the same line; npos when none does.
size_t TagEnd(std::string_view text, size_t at, size_t end) {
  if (at + 1 >= end) return std::string_view::npos;
  const char next = text[at + 1];
  if (!IsAsciiLetter(next) && next != '/' && next != '!' && next != '?') return std::string_view::npos;
  const size_t close = text.substr(0, end).find('>', at + 1);  // on this line only
  return close != std::string_view::npos ? close + 1 : std::string_view::npos;
}

/// Where the target of a link or image ("(url "title")" after "]") that
/// opens at `at` ends, past its matching ')' on the same line; npos when none.
size_t LinkTargetEnd(std::string_view text, size_t at, size_t end) {
  int depth = 0;
  for (size_t i = at; i < end; ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '(') {
      ++depth;
    } else if (text[i] == ')' && --depth == 0) {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

/// Adds the prose of line part [begin, end): without code spans, HTML tags
/// and comments, autolinks and link targets. An HTML comment left open sets
/// `comment_end` to where it closes (past "-->", or the text's end).
void AddProse(std::string_view text, size_t begin, size_t end, std::vector<Region>& out, size_t& comment_end) {
  // Most lines hold no markup: three fast searches tell.
  const std::string_view part = text.substr(begin, end - begin);
  if (part.find('`') == std::string_view::npos && part.find('<') == std::string_view::npos &&
      part.find(']') == std::string_view::npos) {
    if (end > begin) out.push_back({begin, end});
    return;
  }
  size_t start = begin;
  size_t at = begin;
  auto skip = [&out, &start](size_t from, size_t to) {
    if (from > start) out.push_back({start, from});
    start = to;
    return to;
  };
  while (at < end) {
    const char c = text[at];
    if (c != '`' && c != '<' && c != ']') {  // the common case first
      ++at;
      continue;
    }
    if (c == '`') {
      const size_t span_end = CodeSpanEnd(text, at, end);
      if (span_end != std::string_view::npos) {
        at = skip(at, span_end);
      } else {
        while (at < end && text[at] == '`') ++at;
      }
    } else if (c == '<' && text.substr(at, 4) == "<!--") {
      const size_t close = text.find("-->", at + 4);
      const size_t after = close == std::string_view::npos ? text.size() : close + 3;
      if (after > end) {
        comment_end = after;
        skip(at, end);
        return;
      }
      at = skip(at, after);
    } else if (const size_t tag_end = c == '<' ? TagEnd(text, at, end) : std::string_view::npos;
               tag_end != std::string_view::npos) {
      at = skip(at, tag_end);
    } else if (const size_t target_end = c == ']' && at + 1 < end && text[at + 1] == '('
                                             ? LinkTargetEnd(text, at + 1, end)
                                             : std::string_view::npos;
               target_end != std::string_view::npos) {
      at = skip(at + 1, target_end);
    } else {
      ++at;
    }
  }
  if (end > start) out.push_back({start, end});
}

/// A link reference definition: up to three blanks, "[label]:" and a target.
bool IsReferenceDefinition(std::string_view line) {
  size_t at = 0;
  while (at < line.size() && at < 3 && line[at] == ' ') ++at;
  if (at >= line.size() || line[at] != '[') return false;
  const size_t close = line.find(']', at + 1);
  return close != std::string_view::npos && close > at + 1 && close + 1 < line.size() && line[close + 1] == ':';
}

/// Past the front matter that opens a document: a "---" line, YAML, and a
/// "---" or "..." line; or the same between "+++" lines (TOML). 0 for none.
size_t FrontMatterEnd(std::string_view text) {
  // The text of the line at `line`, without its line break and trailing blanks, is `mark`.
  auto line_is = [text](size_t line, std::string_view mark) {
    std::string_view here = text.substr(line, NextLineBreak(text, line).at - line);
    while (!here.empty() && here.back() == ' ') here.remove_suffix(1);
    return here == mark;
  };
  const bool yaml = line_is(0, "---");
  if (!yaml && !line_is(0, "+++")) return 0;
  for (size_t line = NextLine(text, 0); line < text.size();) {
    const size_t next = NextLine(text, line);
    if (yaml ? (line_is(line, "---") || line_is(line, "...")) : line_is(line, "+++")) return next;
    line = next;
  }
  return 0;  // never closed: no front matter after all
}

std::vector<Region> MarkdownRegions(std::string_view text) {
  std::vector<Region> regions;
  std::string_view open_fence;
  size_t comment_end = 0;  // past an HTML comment that spans lines
  for (size_t line = FrontMatterEnd(text); line < text.size();) {
    const size_t next = NextLine(text, line);
    const std::string_view here = text.substr(line, next - line);
    const std::string_view fence = FenceOf(here);
    if (comment_end > line) {
      if (comment_end < next) AddProse(text, comment_end, next, regions, comment_end);
    } else if (!open_fence.empty()) {
      // A fence closes with the same mark, at least as long.
      if (!fence.empty() && fence[0] == open_fence[0] && fence.size() >= open_fence.size()) {
        open_fence = {};
      }
    } else if (!fence.empty()) {
      open_fence = fence;
    } else if (!IsReferenceDefinition(here)) {
      AddProse(text, line, next, regions, comment_end);
    }
    line = next;
  }
  return regions;
}

/// Directives of the C preprocessor and of C#, whose names are no words.
bool IsDirective(std::string_view word) {
  for (std::string_view directive : {"if", "ifdef", "ifndef", "elif", "elifdef", "elifndef", "else", "endif",
                                     "define", "undef", "include", "include_next", "import", "pragma", "error",
                                     "warning", "line", "region", "endregion", "nullable"}) {
    if (word == directive) return true;
  }
  return false;
}

/// Code checked whole but for preprocessor lines: a directive's name is
/// left out, and an include line whole (its target is a file name).
std::vector<Region> CodeWithoutDirectives(std::string_view text) {
  std::vector<Region> regions;
  size_t start = 0;
  for (size_t line = 0; line < text.size();) {
    const size_t next = NextLine(text, line);
    size_t hash = line;
    while (hash < next && (text[hash] == ' ' || text[hash] == '\t')) ++hash;
    if (hash < next && text[hash] == '#') {
      size_t name = hash + 1;
      while (name < next && (text[name] == ' ' || text[name] == '\t')) ++name;
      size_t name_end = name;
      while (name_end < next && (IsAsciiLetter(text[name_end]) || text[name_end] == '_')) ++name_end;
      const std::string_view directive = text.substr(name, name_end - name);
      if (IsDirective(directive)) {
        if (hash > start) regions.push_back({start, hash});
        const bool whole_line = directive == "include" || directive == "include_next" || directive == "import";
        start = whole_line ? next : name_end;
      }
    }
    line = next;
  }
  if (text.size() > start) regions.push_back({start, text.size()});
  return regions;
}

/// The comment and string syntax of one family.
struct Syntax {
  std::string_view line_comment;   // "//" or "#"
  bool block_comments = false;     // /* ... */
  bool hash_needs_blank = false;   // shell: # starts a comment only after a blank
  bool triple_quotes = false;      // Python's ''' and """
  bool backtick_strings = false;   // JS templates, Go raw strings
};

Syntax SyntaxOf(LanguageFamily family) {
  switch (family) {
    case LanguageFamily::kCLike: return {"//", true, false, false, true};
    case LanguageFamily::kPython: return {"#", false, false, true, false};
    case LanguageFamily::kShell: return {"#", false, true, false, false};
    default: return {};
  }
}

/// One pass over source code that keeps the insides of comments and strings.
class CommentAndStringLexer {
 public:
  CommentAndStringLexer(std::string_view text, Syntax syntax) : text_(text), syntax_(syntax) {}

  std::vector<Region> Run() {
    while (at_ < text_.size()) {
      if (StartsLineComment()) {
        LineComment();
      } else if (syntax_.block_comments && text_.substr(at_, 2) == "/*") {
        Delimited(at_ + 2, "*/");
      } else if (syntax_.triple_quotes && (text_.substr(at_, 3) == "\"\"\"" || text_.substr(at_, 3) == "'''")) {
        Delimited(at_ + 3, text_.substr(at_, 3));
      } else if (text_[at_] == '"' || text_[at_] == '\'' || (syntax_.backtick_strings && text_[at_] == '`')) {
        QuotedString(text_[at_]);
      } else {
        ++at_;
      }
    }
    return std::move(regions_);
  }

 private:
  bool StartsLineComment() const {
    if (syntax_.line_comment.empty() || text_.substr(at_, syntax_.line_comment.size()) != syntax_.line_comment) {
      return false;
    }
    if (!syntax_.hash_needs_blank || at_ == 0) return true;
    const char before = text_[at_ - 1];
    return before == ' ' || before == '\t' || before == ';' || IsLineBreakByte(before);
  }

  void LineComment() {
    const size_t begin = at_ + syntax_.line_comment.size();
    const size_t end = NextLineBreak(text_, begin).at;
    Add(begin, end);
    at_ = end;
  }

  /// A comment or string from `begin` to the next `close`, or to the end.
  void Delimited(size_t begin, std::string_view close) {
    size_t end = text_.find(close, begin);
    if (end == std::string_view::npos) {
      Add(begin, text_.size());
      at_ = text_.size();
      return;
    }
    Add(begin, end);
    at_ = end + close.size();
  }

  /// A string in `quote`s with backslash escapes. Single and double quoted
  /// strings end at the line's end when unclosed (a lone apostrophe, as in
  /// a Rust lifetime, is no string); backtick strings may span lines.
  void QuotedString(char quote) {
    const size_t begin = at_ + 1;
    size_t end = begin;
    while (end < text_.size() && text_[end] != quote) {
      if (quote != '`' && IsLineBreakByte(text_[end])) break;
      if (text_[end] == '\\' && quote != '`') {
        // An escaped character, or an escaped line break of any kind, which
        // carries the string on to the next line.
        end += 1 + std::max<size_t>(LineBreakLengthAt(text_, end + 1), 1);
        continue;
      }
      ++end;
    }
    if (end >= text_.size() || text_[end] != quote) {
      if (quote == '\'') {  // no string after all
        ++at_;
        return;
      }
      Add(begin, std::min(end, text_.size()));
      at_ = std::min(end, text_.size());
      return;
    }
    Add(begin, end);
    at_ = end + 1;
  }

  void Add(size_t begin, size_t end) {
    if (end > begin) regions_.push_back({begin, end});
  }

  std::string_view text_;
  Syntax syntax_;
  size_t at_ = 0;
  std::vector<Region> regions_;
};

}  // namespace

LanguageFamily FamilyOf(std::string_view id) {
  if (OneOf(id, {"markdown", "mdx"})) return LanguageFamily::kMarkdown;
  if (OneOf(id, {"c", "cpp", "cuda-cpp", "objective-c", "objective-cpp", "csharp", "java", "javascript",
                 "javascriptreact", "typescript", "typescriptreact", "rust", "go", "kotlin", "scala",
                 "swift", "dart", "php", "css", "scss", "less", "json", "jsonc", "zig"})) {
    return LanguageFamily::kCLike;
  }
  if (OneOf(id, {"python"})) return LanguageFamily::kPython;
  if (OneOf(id, {"shellscript", "sh", "bash", "zsh", "fish", "dockerfile", "makefile", "cmake", "yaml",
                 "toml", "perl", "ruby", "r"})) {
    return LanguageFamily::kShell;
  }
  return LanguageFamily::kPlainText;
}

std::vector<Region> CheckedRegions(std::string_view text, LanguageFamily family,
                                   bool comments_and_strings_only) {
  if (family == LanguageFamily::kMarkdown) return MarkdownRegions(text);
  if (family == LanguageFamily::kCLike && !comments_and_strings_only) return CodeWithoutDirectives(text);
  if (family == LanguageFamily::kPlainText || !comments_and_strings_only) {
    return text.empty() ? std::vector<Region>{} : std::vector<Region>{{0, text.size()}};
  }
  return CommentAndStringLexer(text, SyntaxOf(family)).Run();
}

}  // namespace quenvar::lsp
