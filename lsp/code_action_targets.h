// Which misspellings a code action request is about.
#pragma once

#include <cstddef>
#include <vector>

#include "lsp/document_checker.h"

namespace quenvar::lsp {

/// The misspellings that a request for bytes [begin, end) asks about. An
/// empty range is a cursor: the misspelling it stands in comes first, then
/// one that ends where it stands. A range takes those it overlaps, in
/// order. Diagnostics the editor sends along do not widen the choice: an
/// editor that sends every diagnostic of the line still means one word.
std::vector<Misspelling> MisspellingsAt(const std::vector<Misspelling>& misspellings, size_t begin, size_t end);

}  // namespace quenvar::lsp
