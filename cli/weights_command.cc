#include "cli/weights_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "settings/settings_file.h"

namespace quenvar {

Command AddWeightsCommand(CLI::App& app) {
  // --words is accepted so that a correct command line can be checked by
  // changing only the subcommand; printing the weights needs no word list.
  auto options = std::make_shared<CommonOptions>();
  CLI::App* parser = AddSubcommand(
      app, "weights", "Print the weights, the ranking and the context weights, in the settings-file format", *options);
  return {parser, [options](std::istream&, std::ostream& out) {
            const SettingsWeights weights = EffectiveWeights(options->weights);
            out << NewSettingsText(weights.weights, weights.ranking, weights.context);
          }};
}

}  // namespace quenvar
