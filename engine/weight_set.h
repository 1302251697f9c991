// The eleven integer weights that tune recognition.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quenvar {

/// Nine score terms and two thresholds, each any signed 32-bit value.
struct WeightSet {
  int32_t RightFirstLet = 25;
  int32_t RightLastLet = 25;
  int32_t RightLength = 10;
  int32_t RightLetter = 5;
  int32_t RightLetPos = 5;
  int32_t MinimumScore = 35;
  int32_t WrongLetter = 500;
  int32_t NotRightLetter = 5;
  int32_t NotRightFirstLet = 25;
  int32_t NotRightLastLet = 25;
  int32_t MinLengthRatio = 80;

  bool operator==(const WeightSet&) const = default;
};

/// One weight's key in the settings file and its field in WeightSet.
struct WeightField {
  std::string_view name;
  int32_t WeightSet::*member;
};

/// The eleven weights in their fixed order: settings file, dialog, output.
inline constexpr std::array<WeightField, 11> kWeightFields = {{
    {"RightFirstLet", &WeightSet::RightFirstLet},
    {"RightLastLet", &WeightSet::RightLastLet},
    {"RightLength", &WeightSet::RightLength},
    {"RightLetter", &WeightSet::RightLetter},
    {"RightLetPos", &WeightSet::RightLetPos},
    {"MinimumScore", &WeightSet::MinimumScore},
    {"WrongLetter", &WeightSet::WrongLetter},
    {"NotRightLetter", &WeightSet::NotRightLetter},
    {"NotRightFirstLet", &WeightSet::NotRightFirstLet},
    {"NotRightLastLet", &WeightSet::NotRightLastLet},
    {"MinLengthRatio", &WeightSet::MinLengthRatio},
}};

/// The field of `fields` named `name` (exact spelling), if there is one.
template <class Fields>
constexpr std::optional<typename Fields::value_type> FindField(const Fields& fields,
                                                               std::string_view name) {
  for (const auto& field : fields) {
    if (field.name == name) return field;
  }
  return std::nullopt;
}

/// The weight named `name` (exact spelling), if there is one.
constexpr std::optional<WeightField> FindWeightField(std::string_view name) {
  return FindField(kWeightFields, name);
}

/// The process-wide weight set: starts at the defaults, read by recognition
/// at each use, changed only by the settings file and the weights dialog.
inline WeightSet Weights;

}  // namespace quenvar
