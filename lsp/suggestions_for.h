// The one place where the server asks for suggestions.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/quenvar.h"

namespace quenvar::lsp {

/// Up to `count` replacements for `word`, best first.
std::vector<std::string> SuggestionsFor(const QuenvarClass& dictionary, std::string_view word, int count,
                                        const WeightSet& weights);

}  // namespace quenvar::lsp
