/*
 * Turns misspellings into the quick fixes an editor lists, and carries the word commands among
 * them on to the word files. CodeActionsFor converts the request's range to byte offsets, lets
 * MisspellingsAt pick the words, and has AddActionsFor append text edits and then commands for
 * each. When a command comes back, ReadCommandCall must run first, since AddWordOf itself does not
 * check the word again. Both of these report what they refuse as a RequestError.
 */
#include "lsp/code_actions.h"

#include <algorithm>

#include "lsp/code_action_targets.h"
#include "lsp/diagnostics.h"
#include "lsp/json_rpc.h"
#include "lsp/known_words_file.h"
#include "lsp/neighbour_words.h"

namespace quenvar::lsp {
namespace {

using nlohmann::json;

/// The longest word the add and ignore commands take.
constexpr size_t kMaxCommandWord = 200;

/// A word the commands may write into a word file: one line of printable text.
bool IsWritableWord(std::string_view word) {
  // The limit counts bytes, not characters. The cast matters where char is signed: the bytes of a
  // UTF-8 letter such as é are negative there and would count as below 32, so accented words would
  // be refused. Tabs and newlines are refused.
  return !word.empty() && word.size() <= kMaxCommandWord &&
         std::none_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

json CommandAction(const std::string& title, const char* command, const std::string& word,
                   const std::string& uri, const json& diagnostic) {
  // The arguments keep the order ReadCommandCall reads them in: the word at 0, the URI at 1.
  json action = {{"title", title},
                 {"kind", "quickfix"},
                 {"command", {{"title", title}, {"command", command}, {"arguments", {word, uri}}}}};
  if (!diagnostic.is_null()) action["diagnostics"] = json::array({diagnostic});
  return action;
}

/// The actions for one misspelling, `diagnostic` the client's for it or null.
void AddActionsFor(const CodeActionContext& context, const Misspelling& misspelling, const json& diagnostic,
                   json& actions) {
  const json range =
      RangeJson(*context.document, misspelling.offset, misspelling.offset + misspelling.length, context.encoding);
  bool first = true;
  const NeighbourWords neighbours =
      NeighboursOf(context.document->Text(), misspelling.offset, misspelling.length);
  // With no suggestions the loop adds nothing, and only the commands below are offered.
  for (const std::string& suggestion : context.checker->SuggestionsBeside(misspelling.word, neighbours)) {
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

/// The diagnostic among the request's that names `misspelling`, or null.
json DiagnosticNaming(const json& diagnostics, const Misspelling& misspelling) {
  if (!diagnostics.is_array()) return nullptr;
  for (const json& diagnostic : diagnostics) {
    const json& data = Member(diagnostic, {"data"});
    // Both must agree: in a line with "smple" at bytes 2 and 16, the word alone would match either
    // one. A diagnostic from before an edit that moved the word no longer matches, and the actions
    // then go out without one.
    if (Member(data, {"word"}) == misspelling.word && Member(data, {"offset"}) == misspelling.offset) {
      return diagnostic;
    }
  }
  return nullptr;
}

}  // namespace

json CodeActionsFor(const CodeActionContext& context, const std::vector<Misspelling>& misspellings,
                    const json& params) {
  const json& range = params.at("range");
  size_t begin = context.document->OffsetOf(PositionFrom(range.at("start")), context.encoding);
  size_t end = context.document->OffsetOf(PositionFrom(range.at("end")), context.encoding);
  // MisspellingsAt takes begin before end, so a range given backwards, say 10 to 4, becomes [4,
  // 10).
  if (end < begin) std::swap(begin, end);
  // The words come from the server's own results, chosen by the range
  // alone; a diagnostic the client sends back that names one of them (by
  // its offset and word) goes with its actions.
  const json& context_diagnostics = Member(params, {"context", "diagnostics"});
  json actions = json::array();
  for (const Misspelling& misspelling : MisspellingsAt(misspellings, begin, end)) {
    AddActionsFor(context, misspelling, DiagnosticNaming(context_diagnostics, misspelling), actions);
  }
  return actions;
}

CommandCall ReadCommandCall(const json& params) {
  const std::string& command = params.at("command").get_ref<const std::string&>();
  const json& arguments = Member(params, {"arguments"});
  if (!arguments.is_array() || arguments.empty() || !arguments[0].is_string()) {
    throw RequestError{ErrorCode::kInvalidParams, "The command takes a word and a document URI"};
  }
  CommandCall call{command, arguments[0].get<std::string>(), std::nullopt};
  if (!IsWritableWord(call.word)) throw RequestError{ErrorCode::kInvalidParams, "Not a word: one line of text is"};
  if (command != kAddToProjectCommand && command != kAddToUserCommand && command != kIgnoreInFileCommand) {
    throw RequestError{ErrorCode::kInvalidParams, "Unknown command " + command};
  }
  // The URI is optional: a missing one, or one that is no string, leaves call.uri unset and is no
  // error.
  if (arguments.size() > 1 && arguments[1].is_string()) call.uri = arguments[1].get<std::string>();
  return call;
}

void AddWordOf(const CommandCall& call, const std::string& project_root, const std::string& user_words) {
  // Anything but the project command counts as the user one, so the ignore command, which
  // ReadCommandCall also accepts, must be handled before AddWordOf is reached.
  const bool project = call.command == kAddToProjectCommand;
  // Only the destination this command needs is tested: a missing project folder does not stop a
  // word from going to the user's file.
  if (project ? project_root.empty() : user_words.empty()) {
    throw RequestError{ErrorCode::kRequestFailed,
                       project ? "There is no project folder to keep project words in: no folder above the file "
                                 "holds .quenvar-words, .quenvar.json or .git, and the editor named no workspace"
                               : "There is no configuration folder to keep user words in"};
  }
  // The project's folder may be a stranger's: its word file is written
  // without following a link out of it.
  const std::string problem = project ? AddWordToProject(project_root, call.word) : AddWordToFile(user_words, call.word);
  // Both writers answer with the problem as text, empty when there is none, and that text becomes
  // the error's message.
  if (!problem.empty()) throw RequestError{ErrorCode::kRequestFailed, problem};
}

}  // namespace quenvar::lsp
