#include "lsp/code_actions.h"

#include "lsp/diagnostics.h"

namespace quenvar::lsp {
namespace {

using nlohmann::json;

json CommandAction(const std::string& title, const char* command, const std::string& word,
                   const std::string& uri, const json& diagnostic) {
  json action = {{"title", title},
                 {"kind", "quickfix"},
                 {"command", {{"title", title}, {"command", command}, {"arguments", {word, uri}}}}};
  if (!diagnostic.is_null()) action["diagnostics"] = json::array({diagnostic});
  return action;
}

}  // namespace

json CodeActionsFor(const CodeActionContext& context, const std::vector<Misspelling>& misspellings,
                    const std::vector<json>& diagnostics) {
  json actions = json::array();
  for (size_t i = 0; i < misspellings.size(); ++i) {
    const Misspelling& misspelling = misspellings[i];
    const json& diagnostic = i < diagnostics.size() ? diagnostics[i] : json();
    const json range = RangeJson(*context.document, misspelling.offset, misspelling.offset + misspelling.length,
                                 context.encoding);
    bool first = true;
    for (const std::string& suggestion : context.checker->SuggestionsOf(misspelling.word)) {
      json action = {
          {"title", "Change '" + misspelling.word + "' to '" + suggestion + "'"},
          {"kind", "quickfix"},
          {"edit", {{"changes", {{context.uri, json::array({{{"range", range}, {"newText", suggestion}}})}}}}},
      };
      if (first) action["isPreferred"] = true;
      if (!diagnostic.is_null()) action["diagnostics"] = json::array({diagnostic});
      actions.push_back(std::move(action));
      first = false;
    }
    const std::string quoted = "'" + misspelling.word + "'";
    if (context.has_project) {
      actions.push_back(CommandAction("Add " + quoted + " to project words", kAddToProjectCommand,
                                      misspelling.word, context.uri, diagnostic));
    }
    actions.push_back(CommandAction("Add " + quoted + " to user words", kAddToUserCommand, misspelling.word,
                                    context.uri, diagnostic));
    actions.push_back(CommandAction("Ignore " + quoted + " in this file", kIgnoreInFileCommand,
                                    misspelling.word, context.uri, diagnostic));
  }
  return actions;
}

}  // namespace quenvar::lsp
