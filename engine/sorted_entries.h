// The entries of a word list: a word file's lines in list order, each
// spelling once.
#pragma once

#include <string_view>

#include "engine/huge_page_allocator.h"

namespace quenvar {

/// The lines of a word file, sorted, each equal spelling once: the first in
/// the file wins, as if each line were inserted into a sorted list in turn.
/// The views point into `text`.
BigVector<std::string_view> SortedUniqueLines(std::string_view text);

}  // namespace quenvar
