// The options that choose the context model of correct: --context and
// --no-context.
#pragma once

#include <string>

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

/// Whether `options` ask for a context model. Throws CliError (usage) when
/// they name one and ask for none.
bool WantsContext(const ContextOptions& options);

}  // namespace quenvar
