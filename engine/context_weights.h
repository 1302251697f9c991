// The integer weights of context correction, which chooses each word's
// correction by its neighbours.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/weight_set.h"

namespace quenvar {

/// How much each feature counts when context correction reads a line. A
/// reading of a word has a value: replacing it by an entry is worth
/// ContextFrequency * how often the entry is used, less ContextScoreGap *
/// how far its score lies below the best one and ContextEditDistance * its
/// distance in typing slips; keeping a listed word is worth KeepListed;
/// keeping an unlisted one KeepUnlisted, plus KeepLearned for each time
/// (up to three) the context model saw it, plus KeepName when it has a
/// capital and starts no sentence. Each pair of neighbours adds Neighbours *
/// ln P(word | word before) in 1/1024ths. The line's reading of highest
/// total wins. Any signed 32-bit values; the defaults suit the default
/// recognition and ranking weights.
struct ContextWeights {
  int32_t Neighbours = 16;
  int32_t ContextScoreGap = 98;
  int32_t ContextEditDistance = 49152;
  int32_t ContextFrequency = 573;
  int32_t KeepListed = 98304;
  int32_t KeepUnlisted = -57344;
  int32_t KeepLearned = 65536;
  int32_t KeepName = 65536;

  bool operator==(const ContextWeights&) const = default;
};

/// One context weight's key in the settings file and its field.
struct ContextField {
  std::string_view name;
  int32_t ContextWeights::*member;
};

/// The context weights in their fixed order: settings file and output.
inline constexpr std::array<ContextField, 8> kContextFields = {{
    {"Neighbours", &ContextWeights::Neighbours},
    {"ContextScoreGap", &ContextWeights::ContextScoreGap},
    {"ContextEditDistance", &ContextWeights::ContextEditDistance},
    {"ContextFrequency", &ContextWeights::ContextFrequency},
    {"KeepListed", &ContextWeights::KeepListed},
    {"KeepUnlisted", &ContextWeights::KeepUnlisted},
    {"KeepLearned", &ContextWeights::KeepLearned},
    {"KeepName", &ContextWeights::KeepName},
}};

/// The context weight named `name` (exact spelling), if there is one.
constexpr std::optional<ContextField> FindContextField(std::string_view name) {
  return FindField(kContextFields, name);
}

}  // namespace quenvar
