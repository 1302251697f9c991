// JSON output shared by the commands that offer --json.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "engine/weight_set.h"

namespace quenvar {

/// The weights as an object keyed by their settings-file names, in order.
nlohmann::ordered_json WeightsJson(const WeightSet& weights);

/// `value` indented, with a final line break. Text that is not UTF-8 (the
/// engine's text is bytes) has each bad byte shown as U+FFFD.
std::string DumpJson(const nlohmann::ordered_json& value);

/// `value` on one line, with a final line break: one record of JSON Lines.
std::string DumpJsonLine(const nlohmann::ordered_json& value);

}  // namespace quenvar
