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

namespace {

/// `values` with one "KEY=VALUE" applied when KEY is one of `fields`.
template <class Values, class Fields>
Values Applied(std::string_view assignment, Values values, const Fields& fields) {
  const Assignment parsed(assignment);
  if (const auto field = FindField(fields, parsed.key)) values.*field->member = parsed.value;
  return values;
}

/// The values of one section: `start`, then what the settings file holds,
/// read by `read`, then the assignments among `fields`.
template <class Values, class Fields>
Values Effective(const WeightOptions& options, Values start, Values (SettingsFile::*read)(Values) const,
                 const Fields& fields) {
  Values values = start;
  if (options.settings_file) {
    CheckReadable(*options.settings_file);
    values = (SettingsFile(*options.settings_file).*read)(values);
  }
  for (const std::string& assignment : options.assignments) values = Applied(assignment, values, fields);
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

WeightSet EffectiveWeights(const WeightOptions& options) {
  for (const std::string& assignment : options.assignments) {
    (void)ApplyAssignment(assignment, WeightSet{});  // usage errors come before any file is read
  }
  return Effective(options, WeightSet{}, &SettingsFile::ReadWeights, kWeightFields);
}

RankingWeights EffectiveRanking(const WeightOptions& options) {
  return Effective(options, RankingWeights{}, &SettingsFile::ReadRanking, kRankingFields);
}

ContextWeights EffectiveContext(const WeightOptions& options) {
  return Effective(options, ContextWeights{}, &SettingsFile::ReadContext, kContextFields);
}

}  // namespace quenvar
