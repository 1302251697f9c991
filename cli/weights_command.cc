#include "cli/weights_command.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

#include "cli/dictionary_options.h"
#include "cli/weight_options.h"
#include "settings/integer_text.h"

namespace quenvar {
namespace {

struct WeightsOptions {
  // Accepted so that a correct command line can be checked by changing only
  // the subcommand; printing the weights needs no word list.
  DictionaryOptions dictionary;
  WeightOptions weights;
};

}  // namespace

Command AddWeightsCommand(CLI::App& app) {
  auto options = std::make_shared<WeightsOptions>();
  CLI::App* parser = app.add_subcommand(
      "weights", "Print the weights correct would use, in the settings-file format");
  AddDictionaryOptions(*parser, options->dictionary);
  AddWeightOptions(*parser, options->weights);
  return {parser, [options](std::istream&, std::ostream& out) {
            out << FormatWeights(EffectiveWeights(options->weights));
          }};
}

std::string FormatWeights(const WeightSet& weights) {
  std::string text = "[Weights]\n";
  for (const WeightField& field : kWeightFields) {
    text.append(field.name).append("=").append(IntToStr(weights.*field.member));
    text.push_back('\n');
  }
  return text;
}

}  // namespace quenvar
