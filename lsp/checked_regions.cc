#include "lsp/checked_regions.h"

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

/// Adds the parts of line [begin, end) that are outside code spans: a run of
/// backticks opens a span that the next run of the same length closes.
void AddOutsideCodeSpans(std::string_view text, size_t begin, size_t end, std::vector<Region>& out) {
  size_t start = begin;
  size_t at = begin;
  while (at < end) {
    if (text[at] != '`') {
      ++at;
      continue;
    }
    size_t run_end = at;
    while (run_end < end && text[run_end] == '`') ++run_end;
    const std::string_view ticks = text.substr(at, run_end - at);
    size_t close = run_end;
    bool closed = false;
    while ((close = text.find(ticks, close)) != std::string_view::npos && close < end) {
      size_t close_end = close + ticks.size();
      if (close_end < end && text[close_end] == '`') {  // a longer run is no match
        while (close_end < end && text[close_end] == '`') ++close_end;
        close = close_end;
        continue;
      }
      if (at > start) out.push_back({start, at});
      start = at = close_end;
      closed = true;
      break;
    }
    if (!closed) at = run_end;
  }
  if (end > start) out.push_back({start, end});
}

std::vector<Region> MarkdownRegions(std::string_view text) {
  std::vector<Region> regions;
  std::string_view open_fence;
  for (size_t line = 0; line < text.size();) {
    const size_t next = NextLine(text, line);
    const std::string_view fence = FenceOf(text.substr(line, next - line));
    if (!open_fence.empty()) {
      // A fence closes with the same mark, at least as long.
      if (!fence.empty() && fence[0] == open_fence[0] && fence.size() >= open_fence.size()) {
        open_fence = {};
      }
    } else if (!fence.empty()) {
      open_fence = fence;
    } else {
      AddOutsideCodeSpans(text, line, next, regions);
    }
    line = next;
  }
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
    return before == ' ' || before == '\t' || before == '\n' || before == ';';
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
      if (text_[end] == '\n' && quote != '`') break;
      if (text_[end] == '\\' && quote != '`') ++end;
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
  if (family == LanguageFamily::kPlainText || !comments_and_strings_only) {
    return text.empty() ? std::vector<Region>{} : std::vector<Region>{{0, text.size()}};
  }
  return CommentAndStringLexer(text, SyntaxOf(family)).Run();
}

}  // namespace quenvar::lsp
