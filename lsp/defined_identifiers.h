// The names a source file defines itself, which are no misspellings.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "lsp/checked_regions.h"

namespace quenvar::lsp {

/// The identifiers `text` defines, found by a deliberately simple look at
/// its tokens: a name after def, class, function, let, const, var, fn,
/// struct, enum, union, interface, type, typedef or namespace; a name
/// assigned with `=` (not `==`); and in C-like code a name that follows
/// another name and comes before `(`, `;`, `=`, `,`, `[`, `{` or `)`, as in
/// "int count = 0;" or "void Parse(Reader reader)". Prose defines nothing,
/// nor do the comments and strings of code.
std::unordered_set<std::string> DefinedIdentifiers(std::string_view text, LanguageFamily family);
/// DefinedIdentifiers with the insides of the comments and strings of
/// `text` already found (CheckedRegions with comments_and_strings_only).
std::unordered_set<std::string> DefinedIdentifiers(std::string_view text, LanguageFamily family,
                                                   const std::vector<Region>& comments_and_strings);

}  // namespace quenvar::lsp
