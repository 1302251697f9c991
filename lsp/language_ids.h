// The languageIds editors send, brought to the names the server knows.
#pragma once

#include <string>
#include <string_view>

namespace quenvar::lsp {

/// The id the server knows for `language_id`: lower-cased, with the other
/// names editors send for the same language ("c++" and "cxx" for "cpp",
/// "js" for "javascript", "sh" for "shellscript", "md" for "markdown",
/// "text" for "plaintext", ...) brought to one.
std::string CanonicalLanguageId(std::string_view language_id);

/// True when the server knows how to check `canonical_id` (a result of
/// CanonicalLanguageId): as prose, Markdown, or a family of source code.
bool IsKnownLanguageId(std::string_view canonical_id);

}  // namespace quenvar::lsp
