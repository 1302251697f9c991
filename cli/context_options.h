// The options that choose the context model of correct: --context and
// --no-context.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "engine/context_model.h"

namespace CLI {
class App;
}

namespace quenvar {

/// Which context model to use, if any.
struct ContextOptions {
  std::string model_file;  ///< empty for the shipped model beside the word list
  bool none = false;       ///< --no-context
};

/// Adds --context and --no-context to `command`.
void AddContextOptions(CLI::App& command, ContextOptions& options);

/// The model file `options` name, or where the shipped one is looked for:
/// kContextModelFileName in the places of the word list.
std::string ContextModelFile(const ContextOptions& options);

/// The model `options` choose, or none for --no-context. A model that is
/// missing or damaged is no failure: `warnings` gets one "quenvar:
/// warning: " line and correction goes on without context.
std::optional<ContextModel> LoadContextModel(const ContextOptions& options, std::ostream& warnings);

}  // namespace quenvar
