// The two files the ranking of suggestions reads: how often entries are used,
// and the entries never offered.
#pragma once

#include <string>
#include <vector>

#include "engine/never_suggest.h"
#include "engine/word_frequencies.h"

namespace quenvar {

class QuenvarClass;

/// How often entries are used and which are never offered.
struct RankingData {
  WordFrequencies frequencies;
  NeverSuggestList never_suggest;
};

/// Reads `frequency_file` and `never_suggest_file` for `dictionary`. A file
/// that is missing or damaged leaves its part empty and adds a line saying
/// so to `warnings`: suggestions are then ranked without it.
RankingData ReadRankingData(const QuenvarClass& dictionary, const std::string& frequency_file,
                            const std::string& never_suggest_file,
                            std::vector<std::string>& warnings);

}  // namespace quenvar
