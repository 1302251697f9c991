// The words beside a word of a document, which order its quick fixes.
#pragma once

#include <cstddef>
#include <string_view>

#include "speller/suggestions_in_context.h"

namespace quenvar::lsp {

/// The runs of A to Z (a to z counting as A to Z) next to the word at
/// [offset, offset + length) of `text`, cut as the context model's words
/// are: on each side, the nearest run before a sentence ends ('.', '!',
/// '?') or the line does; empty where there is none. Only a few hundred
/// bytes either side are looked at.
NeighbourWords NeighboursOf(std::string_view text, size_t offset, size_t length);

}  // namespace quenvar::lsp
