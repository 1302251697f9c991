// The options that choose the weight set: --settings and --set.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/context_weights.h"
#include "engine/ranking_weights.h"
#include "engine/weight_set.h"
#include "settings/settings_file.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Where the weights come from: the defaults, then an INI file, then
/// single assignments in command-line order.
struct WeightOptions {
  std::optional<std::string> settings_file;
  std::vector<std::string> assignments;  // each "KEY=VALUE"
};

/// Adds --settings and --set to `command`, storing into `options`.
void AddWeightOptions(CLI::App& command, WeightOptions& options);

/// `weights` with one "KEY=VALUE" applied (a ranking weight's key changes
/// nothing); throws CliError (usage) for a key that is no weight of either
/// kind or a value that is not integer text.
[[nodiscard]] WeightSet ApplyAssignment(std::string_view assignment, WeightSet weights);
/// ApplyAssignment for the ranking weights.
[[nodiscard]] RankingWeights ApplyRankingAssignment(std::string_view assignment,
                                                    RankingWeights ranking);

/// ApplyAssignment for the context weights.
[[nodiscard]] ContextWeights ApplyContextAssignment(std::string_view assignment, ContextWeights context);

/// The weights `options` describe: the defaults, then the settings file's
/// [Weights], [Ranking] and [Context] (read once), then the assignments. Throws
/// CliError: usage for a bad assignment, before any file is read; file for
/// a settings file that cannot be read.
SettingsWeights EffectiveWeights(const WeightOptions& options);

}  // namespace quenvar
