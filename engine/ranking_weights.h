// The integer weights of the second stage that orders suggestions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/weight_set.h"

namespace quenvar {

/// How much each feature of a candidate counts when suggestions are ranked:
/// a candidate's value is Frequency * how often it is used, less ScoreGap *
/// how far its score lies below the best one, less EditDistance * its
/// distance in typing slips, less Capitals when it has a capital that the
/// word, typed all in small letters, lacks. Any signed 32-bit values; the
/// defaults suit the default recognition weights.
struct RankingWeights {
  int32_t ScoreGap = 20;
  int32_t EditDistance = 12000;
  int32_t Frequency = 30;
  int32_t Capitals = 12000;

  bool operator==(const RankingWeights&) const = default;
};

/// One ranking weight's key in the settings file and its field.
struct RankingField {
  std::string_view name;
  int32_t RankingWeights::*member;
};

/// The ranking weights in their fixed order: settings file and output.
inline constexpr std::array<RankingField, 4> kRankingFields = {{
    {"ScoreGap", &RankingWeights::ScoreGap},
    {"EditDistance", &RankingWeights::EditDistance},
    {"Frequency", &RankingWeights::Frequency},
    {"Capitals", &RankingWeights::Capitals},
}};

/// The ranking weight named `name` (exact spelling), if there is one.
constexpr std::optional<RankingField> FindRankingField(std::string_view name) {
  return FindField(kRankingFields, name);
}

}  // namespace quenvar
