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

WeightSet ApplyAssignment(std::string_view assignment, WeightSet weights) {
  const Assignment parsed(assignment);
  if (const std::optional<WeightField> field = FindWeightField(parsed.key)) {
    weights.*field->member = parsed.value;
  }
  return weights;
}

RankingWeights ApplyRankingAssignment(std::string_view assignment, RankingWeights ranking) {
  const Assignment parsed(assignment);
  if (const std::optional<RankingField> field = FindRankingField(parsed.key)) {
    ranking.*field->member = parsed.value;
  }
  return ranking;
}

ContextWeights ApplyContextAssignment(std::string_view assignment, ContextWeights context) {
  const Assignment parsed(assignment);
  if (const std::optional<ContextField> field = FindContextField(parsed.key)) {
    context.*field->member = parsed.value;
  }
  return context;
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

RankingWeights EffectiveRanking(const WeightOptions& options) {
  RankingWeights ranking;
  if (options.settings_file) {
    CheckReadable(*options.settings_file);
    ranking = SettingsFile(*options.settings_file).ReadRanking(ranking);
  }
  for (const std::string& assignment : options.assignments) {
    ranking = ApplyRankingAssignment(assignment, ranking);
  }
  return ranking;
}

ContextWeights EffectiveContext(const WeightOptions& options) {
  ContextWeights context;
  if (options.settings_file) {
    CheckReadable(*options.settings_file);
    context = SettingsFile(*options.settings_file).ReadContext(context);
  }
  for (const std::string& assignment : options.assignments) {
    context = ApplyContextAssignment(assignment, context);
  }
  return context;
}

}  // namespace quenvar
