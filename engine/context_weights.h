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
/// capital and starts no sentence, plus KeepSpelling * how much likelier its
/// letters are than the learned words' on average (ln P by the model's
/// letter model, in 1/1024ths), so that a word spelled like the words
/// learned ("Sheeran") is kept before one that is not ("Mithcell"). Each pair of neighbours adds Neighbours *
/// ln P(word | word before) in 1/1024ths. The line's reading of highest
/// total wins. Any signed 32-bit values; the defaults suit the default
/// recognition and ranking weights.
struct ContextWeights {
  int32_t Neighbours = 64;
  int32_t ContextScoreGap = -2;
  int32_t ContextEditDistance = 539874;
  int32_t ContextFrequency = 254;
  int32_t KeepListed = 44777;
  int32_t KeepUnlisted = -1029928;
  int32_t KeepLearned = 207571;
  int32_t KeepName = 643454;
  int32_t KeepSpelling = 57;

  bool operator==(const ContextWeights&) const = default;
};

/// One context weight's key in the settings file and its field.
struct ContextField {
  std::string_view name;
  int32_t ContextWeights::*member;
};

/// The context weights in their fixed order: settings file and output.
inline constexpr std::array<ContextField, 9> kContextFields = {{
    {"Neighbours", &ContextWeights::Neighbours},
    {"ContextScoreGap", &ContextWeights::ContextScoreGap},
    {"ContextEditDistance", &ContextWeights::ContextEditDistance},
    {"ContextFrequency", &ContextWeights::ContextFrequency},
    {"KeepListed", &ContextWeights::KeepListed},
    {"KeepUnlisted", &ContextWeights::KeepUnlisted},
    {"KeepLearned", &ContextWeights::KeepLearned},
    {"KeepName", &ContextWeights::KeepName},
    {"KeepSpelling", &ContextWeights::KeepSpelling},
}};

/// The context weight named `name` (exact spelling), if there is one.
constexpr std::optional<ContextField> FindContextField(std::string_view name) {
  return FindField(kContextFields, name);
}

}  // namespace quenvar
