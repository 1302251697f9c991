/*
 * Turns a weight set into a JSON object by following the member pointers in kWeightFields, and
 * turns JSON values into text.
 */
#include "cli/json_output.h"

namespace quenvar {

nlohmann::ordered_json WeightsJson(const WeightSet& weights) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const WeightField& field : kWeightFields) {
    object[std::string(field.name)] = weights.*field.member;
  }
  return object;
}

std::string DumpJson(const nlohmann::ordered_json& value) {
  return value.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string DumpJsonLine(const nlohmann::ordered_json& value) {
  // An indent of -1 selects the compact form, which adds no line breaks.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace quenvar
