#include "cli/weight_options.h"

#include <CLI/CLI.hpp>

#include "cli/cli_error.h"
#include "engine/file_bytes.h"
#include "settings/integer_text.h"
#include "settings/settings_file.h"

namespace quenvar {
namespace {

/// One "KEY=VALUE" taken apart; throws CliError (usage) for a key that is
/// no weight of either kind or a value that is not integer text.
struct Assignment {
  std::string_view key;
  int32_t value = 0;

  explicit Assignment(std::string_view text) {
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
      throw CliError::Usage("--set needs KEY=VALUE, got '" + std::string(text) + "'");
    }
    key = text.substr(0, equals);
    const std::string_view digits = text.substr(equals + 1);
    if (!FindWeightField(key) && !FindRankingField(key) && !FindContextField(key)) {
      throw CliError::Usage("--set: unknown weight '" + std::string(key) + "'");
    }
    const std::optional<int32_t> number = ParseIntegerText(digits);
    if (!number) {
      throw CliError::Usage("--set: value of " + std::string(key) + " is not an integer: '" +
                            std::string(digits) + "'");
    }
    value = *number;
  }
};

}  // namespace

void AddWeightOptions(CLI::App& command, WeightOptions& options) {
  command.add_option("--settings", options.settings_file,
                     "Start from the weights in sections [Weights], [Ranking] and\n[Context] of this INI file")
      ->type_name("FILE");
  command
      .add_option("--set", options.assignments,
                  "Set one weight after --settings; repeatable. KEY as printed by\n"
                  "'quenvar weights', VALUE an integer: 40, -7, $28, 0x28")
      ->option_text("KEY=VALUE")
      ->allow_extra_args(false);
}

namespace {

/// `values` with one "KEY=VALUE" applied when KEY is one of `fields`.
template <class Values, class Fields>
Values Applied(std::string_view assignment, Values values, const Fields& fields) {
  const Assignment parsed(assignment);
  if (const auto field = FindField(fields, parsed.key)) values.*field->member = parsed.value;
  return values;
}

}  // namespace

WeightSet ApplyAssignment(std::string_view assignment, WeightSet weights) {
  return Applied(assignment, weights, kWeightFields);
}

RankingWeights ApplyRankingAssignment(std::string_view assignment, RankingWeights ranking) {
  return Applied(assignment, ranking, kRankingFields);
}

ContextWeights ApplyContextAssignment(std::string_view assignment, ContextWeights context) {
  return Applied(assignment, context, kContextFields);
}

SettingsWeights EffectiveWeights(const WeightOptions& options) {
  for (const std::string& assignment : options.assignments) {
    (void)ApplyAssignment(assignment, WeightSet{});  // usage errors come before any file is read
  }
  SettingsWeights weights;
  if (options.settings_file) {
    // Unlike the window beside its settings file, which quietly keeps the
    // defaults, the tool must be able to read a settings file it was given.
    // Read once, so that it may be a pipe the user named (`--settings
    // <(cat tuned.INI)`).
    try {
      weights = SettingsFile(*options.settings_file).ReadNamed(weights, NonRegular::kStream);
    } catch (const FileOpenError& error) {
      throw CliError::File("cannot read settings file " + *options.settings_file + error.ReasonSuffix());
    }
  }
  for (const std::string& assignment : options.assignments) {
    weights.weights = ApplyAssignment(assignment, weights.weights);
    weights.ranking = ApplyRankingAssignment(assignment, weights.ranking);
    weights.context = ApplyContextAssignment(assignment, weights.context);
  }
  return weights;
}

}  // namespace quenvar
