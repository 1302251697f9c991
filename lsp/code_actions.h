// The fixes offered for a misspelling: its replacements, and adding or
// ignoring the word.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/spell_checker.h"
#include "lsp/text_document.h"

namespace quenvar::lsp {

/// The commands the server runs through workspace/executeCommand; each
/// takes the word and the document's URI as its arguments.
inline constexpr char kAddToProjectCommand[] = "quenvar.addToProjectWords";
inline constexpr char kAddToUserCommand[] = "quenvar.addToUserWords";
inline constexpr char kIgnoreInFileCommand[] = "quenvar.ignoreInFile";

/// What the code actions are built from.
struct CodeActionContext {
  std::string uri;
  const TextDocument* document = nullptr;
  const SpellChecker* checker = nullptr;
  PositionEncoding encoding = PositionEncoding::kUtf16;
  bool has_project = false;  ///< a workspace root, so project words can be added
};

/// For each misspelling: a quickfix for each suggestion, best first and the
/// first preferred, whose edit replaces the word's bytes in the server's own
/// text; then add to project words, add to user words, ignore in this file.
/// `diagnostics`, when not null, holds the client's diagnostic for each.
nlohmann::json CodeActionsFor(const CodeActionContext& context, const std::vector<Misspelling>& misspellings,
                              const std::vector<nlohmann::json>& diagnostics);

}  // namespace quenvar::lsp
