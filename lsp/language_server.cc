/*
 * Takes the text of JSON-RPC messages and turns each into a reply, a state change or a log line.
 * HandleMessage sorts a body into request, notification or response; opening, editing and saving
 * mark a document as pending, and CheckPending later reloads changed files and checks what is
 * marked. Check fills a document's results and hands them to Publish, which pushes them or, for a
 * client that pulls, leaves them for PullDiagnostics. Settings are stacked from defaults,
 * initialization options and client settings, and each Project gets the outcome. Nothing here
 * locks, so calls must come one after another.
 */
#include "lsp/language_server.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>

#include "engine/text.h"
#include "lsp/code_actions.h"
#include "lsp/diagnostics.h"
#include "lsp/file_uri.h"
#include "lsp/json_limits.h"
#include "lsp/json_rpc.h"
#include "lsp/known_words_file.h"
#include "lsp/language_ids.h"
#include "lsp/project_root.h"
#include "speller/shipped_files.h"

namespace quenvar::lsp {
namespace {

using nlohmann::json;

/// More unknown words than this in one document are not reported: checking
/// stops at the next one, and a diagnostic there says so.
constexpr size_t kMaxReportedWords = 10000;
/// How long checks wait for the editor's answer to the first configuration
/// request: long enough for an editor to answer, short enough to go unseen.
constexpr std::chrono::milliseconds kConfigurationWait(500);

// Gives a reference into `value`, good only while that JSON lives. A missing key or a value that
// is no string throws a json exception: HandleRequest answers it as invalid parameters,
// HandleMessage logs it for a notification.
const std::string& StringAt(const json& value, const char* key) {
  return value.at(key).get_ref<const std::string&>();
}

const std::string& UriOf(const json& params) { return StringAt(params.at("textDocument"), "uri"); }

/// The version after `version`, for a change that names none; the largest
/// stays the largest rather than overflow.
int64_t NextVersion(int64_t version) {
  return version == std::numeric_limits<int64_t>::max() ? version : version + 1;
}

}  // namespace

// `log` is kept by reference, so the stream must outlive the server.
LanguageServer::LanguageServer(Sender send, std::ostream& log) : send_(std::move(send)), log_(log) {}

void LanguageServer::Send(const json& message) { send_(Serialize(message)); }

// Flushed line by line, so a problem is on record before the server goes on to the next step.
void LanguageServer::Log(const std::string& text) { log_ << "quenvar lsp: " << text << '\n' << std::flush; }

void LanguageServer::HandleFrameProblem(const std::string& problem) { Log(problem); }

void LanguageServer::HandleMessage(std::string_view body) {
  BoundedJson parsed = ParseBoundedJson(body);
  // The body could not be read, so neither could its id: JSON-RPC wants null in its place.
  if (!parsed.problem.empty()) {
    Log("a message that is " + parsed.problem + ", refused");
    Send(ErrorMessage(nullptr, ErrorCode::kParseError, "Parse error: " + parsed.problem));
    return;
  }
  json& message = parsed.value;
  if (!message.is_object()) {
    Send(ErrorMessage(nullptr, ErrorCode::kInvalidRequest, "A message must be a JSON object"));
    return;
  }
  const auto method = message.find("method");
  const auto id = message.find("id");
  // An id of null, 1.5 or {} does not count as valid. It is told apart from a missing id below,
  // because a missing one makes the message a notification.
  const bool valid_id = id != message.end() && (id->is_number_integer() || id->is_string());
  // Without a method this can only be a reply to one of the server's own requests, and that needs
  // a usable id and a result or an error.
  if (method == message.end()) {
    if (valid_id && (message.contains("result") || message.contains("error"))) {
      HandleResponse(message);
    } else {
      Send(ErrorMessage(valid_id ? *id : json(), ErrorCode::kInvalidRequest, "Neither request nor response"));
    }
    return;
  }
  // A present but unusable id is refused here; otherwise the request would run as a notification
  // and its sender would wait for a reply in vain.
  if (!method->is_string() || (id != message.end() && !valid_id)) {
    Send(ErrorMessage(valid_id ? *id : json(), ErrorCode::kInvalidRequest, "Invalid request"));
    return;
  }
  // Moved out, not copied: a document's whole text may be in it.
  const json params = message.contains("params") ? std::move(message["params"]) : json::object();
  // `id` and `method` still point into `message`: moving the parameters out emptied that one
  // member and left the others alone.
  if (valid_id) {
    HandleRequest(*id, method->get<std::string>(), params);
  } else {
    // JSON-RPC allows no reply to a notification, so a handler's exception becomes a log line and
    // the server goes on with the next message.
    try {
      HandleNotification(method->get<std::string>(), params);
    } catch (const std::exception& error) {
      Log("notification " + method->get<std::string>() + " with bad parameters: " + error.what());
    }
  }
}

// Handlers return a result or throw; this method turns either into the reply, with the error code
// chosen by the type of the exception.
void LanguageServer::HandleRequest(const json& id, const std::string& method, const json& params) {
  if (!initialized_ && method != "initialize") {
    Send(ErrorMessage(id, ErrorCode::kServerNotInitialized, "The server is not initialized"));
    return;
  }
  // From here on even a second shutdown is refused; the exit notification still gets through, as
  // it does not come this way.
  if (shutdown_requested_) {
    Send(ErrorMessage(id, ErrorCode::kInvalidRequest, "The server is shutting down"));
    return;
  }
  try {
    // Starts as JSON null, which is the answer to shutdown.
    json result;
    if (method == "initialize") {
      // A second run would replace the root, the encodings and the options underneath documents
      // that are already open.
      if (initialized_) throw RequestError{ErrorCode::kInvalidRequest, "The server is initialized already"};
      result = Initialize(params);
    } else if (method == "shutdown") {
      shutdown_requested_ = true;
    } else if (method == "textDocument/codeAction") {
      result = CodeAction(params);
    } else if (method == "workspace/executeCommand") {
      result = ExecuteCommand(params);
    } else if (method == "textDocument/diagnostic") {
      result = PullDiagnostics(params);
    } else if (method == "textDocument/documentSymbol") {
      // Not advertised, yet some editors ask at every change: none, not an error.
      result = json::array();
    } else {
      // Returns at once, since falling through would send a result after the error.
      Send(ErrorMessage(id, ErrorCode::kMethodNotFound, "Unknown method " + method));
      return;
    }
    Send(ResultMessage(id, std::move(result)));
  } catch (const RequestError& error) {
    Send(ErrorMessage(id, error.code, error.message));
  } catch (const json::exception& error) {
    // This handler has to stand before the one for std::exception, which json::exception derives
    // from; the other way round, bad parameters would be reported as an internal error.
    Send(ErrorMessage(id, ErrorCode::kInvalidParams, std::string("Invalid parameters: ") + error.what()));
  } catch (const std::exception& error) {
    Send(ErrorMessage(id, ErrorCode::kInternalError, error.what()));
  }
}

void LanguageServer::HandleNotification(const std::string& method, const json& params) {
  // Tested before anything else, so that exit works without initialize and after shutdown alike.
  if (method == "exit") {
    exit_requested_ = true;
    return;
  }
  if (!initialized_) {
    Log("notification " + method + " before initialize, dropped");
    return;
  }
  if (method == "initialized") {
    // The editor has its initialize reply by now, so the server may send requests of its own.
    RequestConfiguration();
  } else if (method == "textDocument/didOpen") {
    DidOpen(params);
  } else if (method == "textDocument/didChange") {
    DidChange(params);
  } else if (method == "textDocument/didClose") {
    DidClose(params);
  } else if (method == "textDocument/didSave") {
    DidSave(params);
  } else if (method == "workspace/didChangeConfiguration") {
    DidChangeConfiguration(params);
  } else if (!method.starts_with("$/")) {
    // Names that start with "$/", such as $/cancelRequest, pass without a log line: the protocol
    // lets a server ignore them.
    Log("unknown notification " + method + ", dropped");
  }
}

// Needs what HandleMessage has made sure of: a valid id, and a result or an error. The const
// lookups below must not meet a missing key.
void LanguageServer::HandleResponse(const json& message) {
  const json& id = message["id"];
  // The server's own ids are strings such as "quenvar/configuration/1"; a numeric id 1 becomes "1"
  // here and matches none of them.
  const std::string key = id.is_string() ? id.get<std::string>() : id.dump();
  // Erasing both tests the id and uses it up, so a second reply to the same request is ignored.
  // Replies to the refresh requests of RecheckAll end here too, as their ids are not put in the
  // set.
  if (configuration_requests_.erase(key) == 0) return;  // a reply nobody waits for
  if (message.contains("error")) {
    // Asked of every editor; only one that says it can answer has failed.
    if (configuration_supported_) Log("the editor could not give its quenvar settings; using the others");
    // Null drops any client settings taken earlier as well; the initialization options stay in
    // force.
    UseClientSettings(nullptr);
    return;
  }
  const json& result = message["result"];
  // One item was asked for, so the first element is the answer to it.
  if (result.is_array() && !result.empty()) {
    UseClientSettings(result[0]);
  } else {
    UseClientSettings(nullptr);
  }
}

json LanguageServer::Initialize(const json& params) {
  if (!params.is_object()) throw RequestError{ErrorCode::kInvalidParams, "initialize takes an object"};
  offered_encodings_ = Member(params, {"capabilities", "general", "positionEncodings"});
  // Compared with true rather than converted: a missing value, 1 or "true" all count as no.
  configuration_supported_ = Member(params, {"capabilities", "workspace", "configuration"}) == true;
  // An empty object is enough of an offer. From then on Publish sends nothing and the client asks
  // for its diagnostics.
  pull_diagnostics_ = Member(params, {"capabilities", "textDocument", "diagnostic"}).is_object();
  diagnostic_refresh_ = Member(params, {"capabilities", "workspace", "diagnostics", "refreshSupport"}) == true;
  const json& folders = Member(params, {"workspaceFolders"});
  // The first usable source wins: the first workspace folder, then rootUri, then the older
  // rootPath. With none of them the root stays empty.
  if (folders.is_array() && !folders.empty() && Member(folders[0], {"uri"}).is_string()) {
    workspace_root_ = PathOfFileUri(folders[0]["uri"].get<std::string>());
  } else if (Member(params, {"rootUri"}).is_string()) {
    workspace_root_ = PathOfFileUri(params["rootUri"].get<std::string>());
  } else if (Member(params, {"rootPath"}).is_string()) {
    workspace_root_ = params["rootPath"].get<std::string>();
  }
  init_options_ = Member(params, {"initializationOptions"});
  initialized_ = true;
  // Has to run after the offered encodings and the options are stored, and before the reply is
  // built, because it settles the encoding_ that the reply announces.
  ApplyEffectiveSettings();

  // In the protocol, change 2 means incremental edits, so DidChange is sent ranges. Saves come
  // without text, and the server checks its own copy.
  json capabilities = {
      {"positionEncoding", NameOf(encoding_)},
      {"textDocumentSync", {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
      {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}},
      {"executeCommandProvider", {{"commands", {kAddToProjectCommand, kAddToUserCommand, kIgnoreInFileCommand}}}},
  };
  if (pull_diagnostics_) {
    capabilities["diagnosticProvider"] = {{"interFileDependencies", false}, {"workspaceDiagnostics", false}};
  }
  return {{"capabilities", capabilities}, {"serverInfo", {{"name", "quenvar"}, {"version", QUENVAR_VERSION}}}};
}

void LanguageServer::RequestConfiguration() {
  // Asked even when the client does not say it can answer: most can, and
  // an error reply just leaves the other settings in force.
  const std::string id = "quenvar/configuration/" + std::to_string(next_request_id_++);
  // True just after id 1 was taken, so the hold on checks starts with the server's very first
  // request; later questions about settings do not start it again.
  if (next_request_id_ == 2) first_configuration_asked_ = std::chrono::steady_clock::now();
  // Noted before sending, so that the reply finds its id however soon it comes.
  configuration_requests_.insert(id);
  Send(RequestMessage(id, "workspace/configuration", {{"items", json::array({{{"section", "quenvar"}}})}}));
}

void LanguageServer::UseClientSettings(const json& settings) {
  client_settings_ = settings;
  ApplyEffectiveSettings();
  // The answer the checks were held back for is here, so they run without waiting longer.
  CheckPending(true);
}

// Builds the settings from the defaults each time, so a setting the client no longer gives falls
// back instead of lingering. Later layers win: minWordLength 6 in the options and 4 from the
// client make 4.
void LanguageServer::ApplyEffectiveSettings() {
  std::vector<std::string> problems;
  ServerSettings settings = ApplySettings(ServerSettings{}, init_options_, problems);
  editor_settings_ = ApplySettings(std::move(settings), client_settings_, problems);
  for (const std::string& problem : problems) Log(problem);
  const PositionEncoding encoding = NegotiatedEncoding(offered_encodings_, editor_settings_.position_encoding);
  if (encoding != encoding_) {
    // Every position sent so far counted the other way.
    encoding_ = encoding;
    MarkAllForFullCheck();
  }
  for (auto& [root, project] : projects_) {
    // The vector is shared by the whole loop; uncleared, it would log earlier problems again for
    // each project.
    problems.clear();
    const bool changed = project.Configure(editor_settings_, problems);
    for (const std::string& problem : problems) Log(problem);
    if (changed) MarkProjectForFullCheck(root);
  }
}

// `pending` makes CheckPending pick the document up, `whole` makes Check ignore the earlier
// result. Nothing is checked yet.
void LanguageServer::MarkAllForFullCheck() {
  for (auto& [uri, document] : documents_) {
    document.pending = true;
    document.whole = true;
  }
}

void LanguageServer::MarkProjectForFullCheck(const std::string& root) {
  for (auto& [uri, document] : documents_) {
    if (document.root != root) continue;
    document.pending = true;
    document.whole = true;
  }
}

Project& LanguageServer::ProjectAt(const std::string& root) {
  // The first `root` is the key, the second the argument the Project is built from; a root already
  // present leaves its project untouched.
  const auto [found, made] = projects_.try_emplace(root, root);
  if (made) {
    // Ready when made: a request that checks at once (a code action right
    // after the document opened) finds the project's files read.
    Project& project = found->second;
    // Same order as in RefreshFiles: the settings file is read first, then the settings are put
    // together, then the checker loads its files under them.
    project.RefreshSettingsFile();
    std::vector<std::string> problems;
    project.Configure(editor_settings_, problems);
    project.Checker().Refresh(problems);
    for (const std::string& problem : problems) Log(problem);
    ShowFileNotices(project);
  }
  return found->second;
}

Project& LanguageServer::ProjectOf(const OpenDocument& document) { return ProjectAt(document.root); }

// Unlike the other overload this cannot make a project, and at() throws when there is none. It
// relies on DidOpen making the project first and on DidClose keeping it while a document with that
// root is open.
const Project& LanguageServer::ProjectOf(const OpenDocument& document) const {
  return projects_.at(document.root);
}

std::string LanguageServer::RootOfUri(const std::string& uri) const {
  return ProjectRootOf(PathOfFileUri(uri), workspace_root_);
}

void LanguageServer::ShowNotice(const std::string& key, const std::optional<Notice>& notice) {
  const auto shown = notices_.Update(key, notice);
  // An empty answer means there is nothing new to tell, which keeps a lasting problem from popping
  // up at each refresh.
  if (!shown) return;
  Log(shown->text);
  Send(NotificationMessage("window/showMessage", {{"type", static_cast<int>(shown->type)}, {"message", shown->text}}));
}

void LanguageServer::ShowFileNotices(const Project& project) {
  for (const auto& [key, notice] : project.Notices()) ShowNotice(key, notice);
}

void LanguageServer::RefreshFiles() {
  for (auto& [root, project] : projects_) {
    std::vector<std::string> problems;
    // The settings are put together again only if the file was reloaded.
    bool changed = project.RefreshSettingsFile() && project.Configure(editor_settings_, problems);
    // Refresh stands left of the || on purpose: on the right it would be skipped whenever the
    // settings had changed.
    changed = project.Checker().Refresh(problems) || changed;
    for (const std::string& problem : problems) Log(problem);
    ShowFileNotices(project);
    if (changed) MarkProjectForFullCheck(root);
  }
}

// An empty list admits every language. Listed ids are made canonical like the document's own, so
// an alias in the settings still matches.
bool LanguageServer::ShouldCheck(const OpenDocument& document) const {
  const std::vector<std::string>& languages = ProjectOf(document).Settings().languages;
  return languages.empty() || std::any_of(languages.begin(), languages.end(), [&](const std::string& id) {
           return CanonicalLanguageId(id) == document.language_id;
         });
}

void LanguageServer::Check(const std::string& uri, OpenDocument& document) {
  // Stays empty for a language that is not checked, so that older diagnostics of the document are
  // cleared.
  CheckResult result;
  if (ShouldCheck(document)) {
    const DocumentChecker& checker = ProjectOf(document).Checker();
    const std::optional<ChangedSpan>& changes = document.text.Changes();
    // Rechecking builds on `last` and the changed span, so it needs a result still valid for the
    // rest of the text. The limit is one above the reported maximum to tell 10000 unknown words
    // from more: with 10005 the check ends at the 10001st.
    result = document.whole || !changes
                 ? checker.Check(document.text, document.language_id, document.ignored, kMaxReportedWords + 1)
                 : checker.Recheck(document.last, *changes, document.text, document.language_id, document.ignored,
                                   kMaxReportedWords + 1);
  }
  document.last = std::move(result);
  // A copy, because DidChange clears these while `last` must survive as the base of the next
  // Recheck.
  document.misspellings = document.last.misspellings;
  document.pending = false;
  document.whole = false;
  // Comes after the check, which reads the span by reference; the next span then counts from the
  // text just checked.
  document.text.ForgetChanges();
  Publish(uri, document);
}

std::string LanguageServer::DocumentDiagnostics(const OpenDocument& document) const {
  const ServerSettings& settings = ProjectOf(document).Settings();
  const DiagnosticStyle style{settings.severity, encoding_, kMaxReportedWords, settings.max_repeats_per_word};
  return DiagnosticsText(document.text, document.misspellings, style);
}

void LanguageServer::Publish(const std::string& uri, OpenDocument& document) {
  if (pull_diagnostics_) return;
  // Put together as text, since DocumentDiagnostics already gives JSON text and a long list need
  // not be parsed and written again.
  std::string message = R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)" +
                        JsonString(uri) + ",\"version\":" + std::to_string(document.text.Version()) +
                        ",\"diagnostics\":" + DocumentDiagnostics(document) + "}}";
  // The editor has these already: a re-check that found the same sends nothing.
  const size_t hash = std::hash<std::string>{}(message);
  if (document.published == hash) return;
  document.published = hash;
  send_(message);
}

std::optional<std::chrono::milliseconds> LanguageServer::HoldTimeLeft() const {
  if (!first_configuration_asked_) return std::nullopt;
  const auto waited = std::chrono::steady_clock::now() - *first_configuration_asked_;
  if (waited >= kConfigurationWait) return std::nullopt;
  // The cast cuts off fractions: with 0.4 ms left it gives 0, and the added 1 keeps a caller from
  // waking before the hold is over. The result is thus at most 501.
  return std::chrono::duration_cast<std::chrono::milliseconds>(kConfigurationWait - waited) +
         std::chrono::milliseconds(1);
}

void LanguageServer::CheckPending(bool now_or_never) {
  if (!initialized_ || shutdown_requested_) return;
  if (!now_or_never && HoldTimeLeft()) return;
  // Ends the hold for good, whether it ran out, was answered or was overridden.
  first_configuration_asked_.reset();
  // Before the loop, since it may mark further documents, which are then checked in this same
  // round.
  RefreshFiles();
  for (auto& [uri, document] : documents_) {
    if (document.pending) Check(uri, document);
  }
}

void LanguageServer::RecheckAll() {
  MarkAllForFullCheck();
  CheckPending();
  // Nothing was pushed to a client that pulls, so it is asked to fetch its diagnostics again.
  if (pull_diagnostics_ && diagnostic_refresh_) {
    Send(RequestMessage("quenvar/refresh/" + std::to_string(next_request_id_++), "workspace/diagnostic/refresh",
                        nullptr));
  }
}

// Null when the document is not open. The pointer stays good while other documents come and go, as
// map nodes do not move, but not past this one's own DidClose.
LanguageServer::OpenDocument* LanguageServer::Find(const json& params) {
  const auto found = documents_.find(UriOf(params));
  return found == documents_.end() ? nullptr : &found->second;
}

void LanguageServer::DidOpen(const json& params) {
  const json& item = params.at("textDocument");
  // Filled on the side and stored last: a missing or mistyped member throws before documents_ is
  // touched.
  OpenDocument document;
  document.text = TextDocument(StringAt(item, "text"), item.at("version").get<int64_t>());
  const std::string& sent_id = StringAt(item, "languageId");
  document.language_id = CanonicalLanguageId(sent_id);
  // insert().second is true the first time only, so each unknown id is logged once however many
  // documents use it.
  if (!IsKnownLanguageId(document.language_id) && unknown_language_ids_.insert(document.language_id).second) {
    Log("languageId '" + sent_id + "' is none the server knows; its documents are checked as plain text");
  }
  const std::string& uri = StringAt(item, "uri");
  document.root = RootOfUri(uri);
  document.pending = true;
  // Must come before the document is stored, as the const ProjectOf expects its project to be
  // there.
  ProjectAt(document.root);
  documents_.insert_or_assign(uri, std::move(document));
}

void LanguageServer::DidChange(const json& params) {
  OpenDocument* document = Find(params);
  if (!document) {
    Log("a change to a document that is not open: " + UriOf(params));
    return;
  }
  // Applied in the order given: each range counts in the text that the change before it left.
  for (const json& change : params.at("contentChanges")) {
    const std::string& text = StringAt(change, "text");
    if (change.contains("range")) {
      const json& range = change["range"];
      document->text.Edit(PositionFrom(range.at("start")), PositionFrom(range.at("end")), text, encoding_);
    } else {
      document->text.ReplaceAll(text);
      document->whole = true;
    }
  }
  const json& version = Member(params, {"textDocument", "version"});
  document->text.SetVersion(version.is_number_integer() ? version.get<int64_t>() : NextVersion(document->text.Version()));
  // Results of the old text no longer fit: code actions wait for a check.
  document->misspellings.clear();
  const bool check_while_typing = ProjectOf(*document).Settings().check_while_typing;
  document->pending = check_while_typing;
  // Nothing will check this text before a save, so the emptied list goes out now and takes away
  // marks that no longer fit.
  if (!check_while_typing) Publish(UriOf(params), *document);
}

void LanguageServer::DidClose(const json& params) {
  const std::string uri = UriOf(params);
  const auto found = documents_.find(uri);
  if (found == documents_.end()) return;
  // Copied, because erasing the document destroys the string.
  const std::string root = found->second.root;
  documents_.erase(found);
  // A project no open document belongs to lets its word list go.
  if (std::none_of(documents_.begin(), documents_.end(), [&](const auto& entry) { return entry.second.root == root; })) {
    projects_.erase(root);
  }
  if (!pull_diagnostics_) {
    // Built here rather than by Publish, which needs the document that has just been erased.
    Send(NotificationMessage("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}}));
  }
}

void LanguageServer::DidSave(const json& params) {
  // A save forces a full check; one for a document that is not open is ignored.
  if (OpenDocument* document = Find(params)) {
    document->pending = true;
    document->whole = true;
  }
}

void LanguageServer::DidChangeConfiguration(const json& params) {
  // Some clients send the settings along, others only say that something changed and have to be
  // asked.
  const json& settings = Member(params, {"settings", "quenvar"});
  if (!settings.is_null()) {
    UseClientSettings(settings);
  } else {
    RequestConfiguration();
  }
}

json LanguageServer::PullDiagnostics(const json& params) {
  OpenDocument* document = Find(params);
  if (!document) throw RequestError{ErrorCode::kInvalidParams, "The document is not open"};
  // May mark this very document as pending, so it comes before the test below.
  RefreshFiles();
  // An empty list can also mean not checked: with checking on save, DidChange clears the words and
  // leaves the document unmarked. A document without unknown words is therefore checked at each
  // pull.
  if (document->pending || document->misspellings.empty()) {
    const bool pull = pull_diagnostics_;
    pull_diagnostics_ = true;  // checked here, answered here, not pushed
    Check(UriOf(params), *document);
    pull_diagnostics_ = pull;
  }
  return {{"kind", "full"}, {"items", json::parse(DocumentDiagnostics(*document))}};
}

json LanguageServer::CodeAction(const json& params) {
  const std::string& uri = UriOf(params);
  OpenDocument* document = Find(params);
  if (!document) return json::array();
  // An edit may still wait for its check, and its cleared words would offer no fixes.
  if (document->pending) Check(uri, *document);
  const CodeActionContext context{uri, &document->text, &ProjectOf(*document).Checker(), encoding_,
                                  !document->root.empty()};
  return CodeActionsFor(context, document->misspellings, params);
}

std::string LanguageServer::CommandRoot(const CommandCall& call) const {
  // The document's own project: the one its words are read from.
  const auto open = call.uri ? documents_.find(*call.uri) : documents_.end();
  // An open document has its root stored; one that is named but not open has it worked out from
  // its URI; without a URI the workspace root is taken.
  return open != documents_.end() ? open->second.root : call.uri ? RootOfUri(*call.uri) : workspace_root_;
}

json LanguageServer::ExecuteCommand(const json& params) {
  const CommandCall call = ReadCommandCall(params);
  if (call.command == kIgnoreInFileCommand) {
    const auto found = call.uri ? documents_.find(*call.uri) : documents_.end();
    if (found == documents_.end()) throw RequestError{ErrorCode::kInvalidParams, "The document is not open"};
    // Upper-cased, so "smple" and "Smple" are ignored alike. The set belongs to the open document
    // and is gone once it closes.
    found->second.ignored.insert(UpperCase(call.word));
  } else {
    AddWordOf(call, CommandRoot(call), UserWordsPath());
  }
  // For an added word this also reloads the file just written, through CheckPending, so the word
  // counts at once.
  RecheckAll();
  return nullptr;
}

}  // namespace quenvar::lsp
