// Which parts of a document are checked: prose whole, Markdown without its
// code, and source code whole or only its comments and strings.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace quenvar::lsp {

/// The lexer a document's languageId chooses.
enum class LanguageFamily { kPlainText, kMarkdown, kCLike, kPython, kShell };

/// The family of a languageId: C, C++, C#, Java, JavaScript, TypeScript,
/// Rust, Go and their kin are C-like; unknown ids are plain text.
LanguageFamily FamilyOf(std::string_view language_id);

/// A range of bytes [begin, end).
struct Region {
  size_t begin = 0;
  size_t end = 0;
  bool operator==(const Region&) const = default;
};

/// The regions of `text` to check, in order. Plain text is checked whole;
/// Markdown without what is no prose: front matter, fenced code blocks, code
/// spans, HTML comments and tags, autolinks, link and image targets and
/// reference definitions; code whole (C-like code without the names of
/// preprocessor directives and without include lines), or, when
/// `comments_and_strings_only`, only the insides of its comments and strings.
std::vector<Region> CheckedRegions(std::string_view text, LanguageFamily family,
                                   bool comments_and_strings_only);

}  // namespace quenvar::lsp
