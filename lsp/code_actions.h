// The fixes offered for a misspelling, its replacements, adding or ignoring
// the word, and the commands that add or ignore it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/document_checker.h"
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
  const DocumentChecker* checker = nullptr;
  PositionEncoding encoding = PositionEncoding::kUtf16;
  bool has_project = false;  ///< a workspace root, so project words can be added
};

/// The code actions textDocument/codeAction `params` ask for among the
/// document's `misspellings`: for each that the request's range picks
/// (MisspellingsAt; the diagnostics of the request's context never widen
/// the choice, and one that names the word by its offset goes with its
/// actions), a quickfix for each suggestion, best first by the words
/// beside it in the document (NeighboursOf) and the first preferred, whose edit replaces the word's bytes in the server's own
/// text; then add to project words, add to user words, ignore in this
/// file. Positions the client echoes are never used for an edit.
nlohmann::json CodeActionsFor(const CodeActionContext& context, const std::vector<Misspelling>& misspellings,
                              const nlohmann::json& params);

/// A workspace/executeCommand request: one of the commands, with its word
/// and the document's URI when it gives one.
struct CommandCall {
  std::string command;
  std::string word;
  std::optional<std::string> uri;
};

/// The call `params` make. Throws RequestError (invalid parameters) when
/// they name no word, a word that is no single line of printable text, or
/// no command of the server's.
CommandCall ReadCommandCall(const nlohmann::json& params);

/// Runs an add command: writes its word into the project's word file in
/// `project_root` (AddWordToProject) or into the file `user_words`. Throws
/// RequestError when there is no such file to keep words in, or it cannot
/// be written.
void AddWordOf(const CommandCall& call, const std::string& project_root, const std::string& user_words);

}  // namespace quenvar::lsp
