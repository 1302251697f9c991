#include "cli/weight_options.h"

#include <CLI/CLI.hpp>

#include "cli/cli_error.h"
#include "engine/file_bytes.h"
#include "settings/integer_text.h"
#include "settings/settings_file.h"

namespace quenvar {
namespace {

/// Unlike the program beside its settings file, which quietly keeps the
/// defaults, a settings file named on the command line must be readable.
void CheckReadable(const std::string& settings_file) {
  try {
    ReadWholeFile(settings_file);
  } catch (const FileOpenError&) {
    throw CliError::File("cannot read settings file " + settings_file);
  }
}

}  // namespace

void AddWeightOptions(CLI::App& command, WeightOptions& options) {
  command.add_option("--settings", options.settings_file,
                     "Start from the weights in section [Weights] of this INI file")
      ->type_name("FILE");
  command
      .add_option("--set", options.assignments,
                  "Set one weight after --settings; repeatable. KEY as printed by\n"
                  "'quenvar weights', VALUE an integer: 40, -7, $28, 0x28")
      ->option_text("KEY=VALUE")
      ->allow_extra_args(false);
}

WeightSet ApplyAssignment(std::string_view assignment, WeightSet weights) {
  const size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) {
    throw CliError::Usage("--set needs KEY=VALUE, got '" + std::string(assignment) + "'");
  }
  const std::string_view key = assignment.substr(0, equals);
  const std::string_view value = assignment.substr(equals + 1);
  const std::optional<WeightField> field = FindWeightField(key);
  if (!field) {
    throw CliError::Usage("--set: unknown weight '" + std::string(key) + "'");
  }
  const std::optional<int32_t> number = ParseIntegerText(value);
  if (!number) {
    throw CliError::Usage("--set: value of " + std::string(key) + " is not an integer: '" +
                          std::string(value) + "'");
  }
  weights.*field->member = *number;
  return weights;
}

WeightSet EffectiveWeights(const WeightOptions& options) {
  for (const std::string& assignment : options.assignments) {
    (void)ApplyAssignment(assignment, WeightSet{});  // usage errors come before any file is read
  }
  WeightSet weights;
  if (options.settings_file) {
    CheckReadable(*options.settings_file);
    weights = SettingsFile(*options.settings_file).ReadWeights(weights);
  }
  for (const std::string& assignment : options.assignments) {
    weights = ApplyAssignment(assignment, weights);
  }
  return weights;
}

}  // namespace quenvar
