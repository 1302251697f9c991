// WordExplanation for people and for programs.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/weight_set.h"
#include "engine/word_explanation.h"

namespace quenvar {

/// The positions in `explanation.candidates` to show: all in scoring order,
/// or with `top`, the `top` best by score (the first in scoring order on a
/// tie), best first.
std::vector<size_t> ShownCandidates(const WordExplanation& explanation, std::optional<size_t> top);

/// One word's explanation as an indented block with a table of candidates.
std::string FormatExplanationText(const WordExplanation& explanation, const WeightSet& weights,
                                  std::optional<size_t> top);

/// The explanations of several words, with the weights, as one JSON object.
nlohmann::ordered_json ExplanationsJson(const std::vector<WordExplanation>& explanations,
                                        const WeightSet& weights, std::optional<size_t> top);

/// ExplanationsJson, written out.
std::string FormatExplanationsJson(const std::vector<WordExplanation>& explanations,
                                   const WeightSet& weights, std::optional<size_t> top);

}  // namespace quenvar
