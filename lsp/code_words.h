// Words that source code is full of but a dictionary of prose lacks.
#pragma once

#include <string_view>

namespace quenvar::lsp {

/// True for a keyword or a common abbreviation of the languages the server
/// knows (const, elif, impl, argv, nullptr, ...), given upper-cased. Such
/// words are known in code, never in prose.
bool IsCodeWord(std::string_view upper_word);

}  // namespace quenvar::lsp
