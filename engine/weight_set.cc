/*
 * Finds a weight by exact, case-sensitive name, scanning the table in order.
 */
#include "engine/weight_set.h"

namespace quenvar {

std::optional<WeightField> FindWeightField(std::string_view name) {
  for (const WeightField& field : kWeightFields) {
    if (field.name == name) return field;
  }
  return std::nullopt;
}

}  // namespace quenvar
