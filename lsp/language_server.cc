#include "lsp/language_server.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <ostream>

#include "engine/file_bytes.h"
#include "engine/text.h"
#include "lsp/code_actions.h"
#include "lsp/diagnostics.h"
#include "lsp/file_problem.h"
#include "lsp/file_uri.h"
#include "lsp/json_limits.h"
#include "lsp/json_rpc.h"
#include "lsp/known_words_file.h"

namespace quenvar::lsp {
namespace {

using nlohmann::json;

/// More unknown words than this in one document are not reported: checking
/// stops at the next one, and a diagnostic there says so.
constexpr size_t kMaxReportedWords = 10000;
/// How long checks wait for the editor's answer to the first configuration
/// request: long enough for an editor to answer, short enough to go unseen.
constexpr std::chrono::milliseconds kConfigurationWait(500);
/// The longest word the add and ignore commands take.
constexpr size_t kMaxCommandWord = 200;

/// The member at `path` below `value`, or null when any step is missing;
/// a reference into `value`, never a copy of what may be a large tree.
const json& Member(const json& value, std::initializer_list<const char*> path) {
  static const json kMissing;
  const json* at = &value;
  for (const char* key : path) {
    if (!at->is_object()) return kMissing;
    const auto found = at->find(key);
    if (found == at->end()) return kMissing;
    at = &*found;
  }
  return *at;
}

const std::string& StringAt(const json& value, const char* key) {
  return value.at(key).get_ref<const std::string&>();
}

const std::string& UriOf(const json& params) { return StringAt(params.at("textDocument"), "uri"); }

Position PositionFrom(const json& position) {
  return {position.at("line").get<int64_t>(), position.at("character").get<int64_t>()};
}

/// A word the commands may write into a word file: one line of printable text.
bool IsWritableWord(std::string_view word) {
  return !word.empty() && word.size() <= kMaxCommandWord &&
         std::none_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

std::optional<std::pair<int64_t, int64_t>> FileStamp(const std::string& path) {
  struct stat status {};
  if (path.empty() || stat(path.c_str(), &status) != 0) return std::nullopt;
  return std::make_pair(static_cast<int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                        static_cast<int64_t>(status.st_size));
}

/// The version after `version`, for a change that names none; the largest
/// stays the largest rather than overflow.
int64_t NextVersion(int64_t version) {
  return version == std::numeric_limits<int64_t>::max() ? version : version + 1;
}

/// A request's error, answered with its code.
struct RequestError {
  ErrorCode code;
  std::string message;
};

}  // namespace

LanguageServer::LanguageServer(Sender send, std::ostream& log) : send_(std::move(send)), log_(log) {}

void LanguageServer::Send(const json& message) { send_(Serialize(message)); }

void LanguageServer::Log(const std::string& text) { log_ << "quenvar lsp: " << text << '\n' << std::flush; }

void LanguageServer::HandleFrameProblem(const std::string& problem) { Log(problem); }

void LanguageServer::ReportFileProblem(const std::string& problem) {
  // Each reader reports a problem once for each change of its file, so the
  // user sees it once, not at every check.
  Log(problem);
  Send(NotificationMessage("window/showMessage", {{"type", 2}, {"message", "Quenvar: " + problem}}));
}

void LanguageServer::HandleMessage(std::string_view body) {
  BoundedJson parsed = ParseBoundedJson(body);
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
  const bool valid_id = id != message.end() && (id->is_number_integer() || id->is_string());
  if (method == message.end()) {
    if (valid_id && (message.contains("result") || message.contains("error"))) {
      HandleResponse(message);
    } else {
      Send(ErrorMessage(valid_id ? *id : json(), ErrorCode::kInvalidRequest, "Neither request nor response"));
    }
    return;
  }
  if (!method->is_string() || (id != message.end() && !valid_id)) {
    Send(ErrorMessage(valid_id ? *id : json(), ErrorCode::kInvalidRequest, "Invalid request"));
    return;
  }
  // Moved out, not copied: a document's whole text may be in it.
  const json params = message.contains("params") ? std::move(message["params"]) : json::object();
  if (valid_id) {
    HandleRequest(*id, method->get<std::string>(), params);
  } else {
    try {
      HandleNotification(method->get<std::string>(), params);
    } catch (const std::exception& error) {
      Log("notification " + method->get<std::string>() + " with bad parameters: " + error.what());
    }
  }
}

void LanguageServer::HandleRequest(const json& id, const std::string& method, const json& params) {
  if (!initialized_ && method != "initialize") {
    Send(ErrorMessage(id, ErrorCode::kServerNotInitialized, "The server is not initialized"));
    return;
  }
  if (shutdown_requested_) {
    Send(ErrorMessage(id, ErrorCode::kInvalidRequest, "The server is shutting down"));
    return;
  }
  try {
    json result;
    if (method == "initialize") {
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
    } else {
      Send(ErrorMessage(id, ErrorCode::kMethodNotFound, "Unknown method " + method));
      return;
    }
    Send(ResultMessage(id, std::move(result)));
  } catch (const RequestError& error) {
    Send(ErrorMessage(id, error.code, error.message));
  } catch (const json::exception& error) {
    Send(ErrorMessage(id, ErrorCode::kInvalidParams, std::string("Invalid parameters: ") + error.what()));
  } catch (const std::exception& error) {
    Send(ErrorMessage(id, ErrorCode::kInternalError, error.what()));
  }
}

void LanguageServer::HandleNotification(const std::string& method, const json& params) {
  if (method == "exit") {
    exit_requested_ = true;
    return;
  }
  if (!initialized_) {
    Log("notification " + method + " before initialize, dropped");
    return;
  }
  if (method == "initialized") {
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
    Log("unknown notification " + method + ", dropped");
  }
}

void LanguageServer::HandleResponse(const json& message) {
  const json& id = message["id"];
  const std::string key = id.is_string() ? id.get<std::string>() : id.dump();
  if (configuration_requests_.erase(key) == 0) return;  // a reply nobody waits for
  if (message.contains("error")) {
    Log("the client could not give the configuration; using the defaults");
    UseClientSettings(nullptr);
    return;
  }
  const json& result = message["result"];
  if (result.is_array() && !result.empty()) {
    UseClientSettings(result[0]);
  } else {
    UseClientSettings(nullptr);
  }
}

json LanguageServer::Initialize(const json& params) {
  if (!params.is_object()) throw RequestError{ErrorCode::kInvalidParams, "initialize takes an object"};
  const json& encodings = Member(params, {"capabilities", "general", "positionEncodings"});
  const bool utf8 = encodings.is_array() && std::find(encodings.begin(), encodings.end(), "utf-8") != encodings.end();
  encoding_ = utf8 ? PositionEncoding::kUtf8 : PositionEncoding::kUtf16;
  pull_diagnostics_ = Member(params, {"capabilities", "textDocument", "diagnostic"}).is_object();
  diagnostic_refresh_ = Member(params, {"capabilities", "workspace", "diagnostics", "refreshSupport"}) == true;
  const json& folders = Member(params, {"workspaceFolders"});
  if (folders.is_array() && !folders.empty() && Member(folders[0], {"uri"}).is_string()) {
    workspace_root_ = PathOfFileUri(folders[0]["uri"].get<std::string>());
  } else if (Member(params, {"rootUri"}).is_string()) {
    workspace_root_ = PathOfFileUri(params["rootUri"].get<std::string>());
  } else if (Member(params, {"rootPath"}).is_string()) {
    workspace_root_ = params["rootPath"].get<std::string>();
  }
  init_options_ = Member(params, {"initializationOptions"});
  initialized_ = true;
  RefreshProjectSettings();
  ApplyEffectiveSettings();

  json capabilities = {
      {"positionEncoding", utf8 ? "utf-8" : "utf-16"},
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
  if (next_request_id_ == 2) first_configuration_asked_ = std::chrono::steady_clock::now();
  configuration_requests_.insert(id);
  Send(RequestMessage(id, "workspace/configuration", {{"items", json::array({{{"section", "quenvar"}}})}}));
}

void LanguageServer::UseClientSettings(const json& settings) {
  client_settings_ = settings;
  ApplyEffectiveSettings();
  CheckPending(true);
}

void LanguageServer::ApplyEffectiveSettings() {
  // The project's file comes last: it is what the project's team agreed on.
  std::vector<std::string> problems;
  ServerSettings settings = ApplySettings(ServerSettings{}, init_options_, problems);
  settings = ApplySettings(std::move(settings), client_settings_, problems);
  settings = ApplyProjectSettings(std::move(settings), project_settings_, workspace_root_, problems);
  settings_ = settings;
  checker_.Configure(settings_, workspace_root_, problems);
  for (const std::string& problem : problems) Log(problem);
  MarkAllForFullCheck();
}

void LanguageServer::MarkAllForFullCheck() {
  for (auto& [uri, document] : documents_) {
    document.pending = true;
    document.whole = true;
  }
}

bool LanguageServer::RefreshProjectSettings() {
  if (workspace_root_.empty()) return false;
  const std::string path = (std::filesystem::path(workspace_root_) / kProjectSettingsName).string();
  const auto stamp = FileStamp(path);
  if (stamp == project_settings_stamp_) return false;
  project_settings_stamp_ = stamp;
  project_settings_ = nullptr;
  if (stamp) {
    try {
      BoundedJson parsed = ParseBoundedJson(ReadWholeFile(path, kProjectSettingsFile), true);
      if (parsed.problem.empty()) {
        project_settings_ = std::move(parsed.value);
      } else {
        ReportFileProblem(path + " is " + parsed.problem + "; its settings are left out until it is mended");
      }
    } catch (const std::exception& error) {
      ReportFileProblem(FileProblem(path, error, "its settings are left out until it can be read"));
    }
  }
  return true;
}

void LanguageServer::RefreshFiles() {
  if (RefreshProjectSettings()) ApplyEffectiveSettings();
  std::vector<std::string> problems;
  const bool changed = checker_.Refresh(problems);
  for (const std::string& problem : problems) ReportFileProblem(problem);
  if (changed) MarkAllForFullCheck();
}

bool LanguageServer::ShouldCheck(const OpenDocument& document) const {
  return settings_.languages.empty() ||
         std::find(settings_.languages.begin(), settings_.languages.end(), document.language_id) !=
             settings_.languages.end();
}

void LanguageServer::Check(const std::string& uri, OpenDocument& document) {
  CheckResult result;
  if (ShouldCheck(document)) {
    const LanguageFamily family = FamilyOf(document.language_id);
    result = document.whole || !document.changed
                 ? checker_.Check(document.text.Text(), family, document.ignored, kMaxReportedWords + 1)
                 : checker_.Recheck(document.last, *document.changed, document.text.Text(), family,
                                    document.ignored, kMaxReportedWords + 1);
  }
  document.last = std::move(result);
  document.misspellings = document.last.misspellings;
  document.pending = false;
  document.whole = false;
  document.changed.reset();
  Publish(uri, document);
}

std::string LanguageServer::DocumentDiagnostics(const OpenDocument& document) const {
  const bool cut = document.misspellings.size() > kMaxReportedWords;
  if (!cut) return DiagnosticsText(document.text, document.misspellings, checker_, settings_.severity, encoding_);
  const std::vector<Misspelling> shown(document.misspellings.begin(),
                                       document.misspellings.begin() + static_cast<std::ptrdiff_t>(kMaxReportedWords));
  std::string diagnostics = DiagnosticsText(document.text, shown, checker_, settings_.severity, encoding_);
  const Misspelling& next = document.misspellings.back();
  const json stopped = {
      {"range", RangeJson(document.text, next.offset, next.offset + next.length, encoding_)},
      {"severity", 2},
      {"source", "quenvar"},
      {"code", "checking-stopped"},
      {"message", "Checking stopped here: this file has more than " + std::to_string(kMaxReportedWords) +
                      " unknown words"}};
  diagnostics.back() = ',';
  diagnostics += Serialize(stopped);
  diagnostics += ']';
  return diagnostics;
}

void LanguageServer::Publish(const std::string& uri, const OpenDocument& document) {
  if (pull_diagnostics_) return;
  send_(R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)" + JsonString(uri) +
        ",\"version\":" + std::to_string(document.text.Version()) +
        ",\"diagnostics\":" + DocumentDiagnostics(document) + "}}");
}

std::optional<std::chrono::milliseconds> LanguageServer::HoldTimeLeft() const {
  if (!first_configuration_asked_) return std::nullopt;
  const auto waited = std::chrono::steady_clock::now() - *first_configuration_asked_;
  if (waited >= kConfigurationWait) return std::nullopt;
  return std::chrono::duration_cast<std::chrono::milliseconds>(kConfigurationWait - waited) +
         std::chrono::milliseconds(1);
}

void LanguageServer::CheckPending(bool now_or_never) {
  if (!initialized_ || shutdown_requested_) return;
  if (!now_or_never && HoldTimeLeft()) return;
  first_configuration_asked_.reset();
  RefreshFiles();
  for (auto& [uri, document] : documents_) {
    if (document.pending) Check(uri, document);
  }
}

void LanguageServer::RecheckAll() {
  MarkAllForFullCheck();
  CheckPending();
  if (pull_diagnostics_ && diagnostic_refresh_) {
    Send(RequestMessage("quenvar/refresh/" + std::to_string(next_request_id_++), "workspace/diagnostic/refresh",
                        nullptr));
  }
}

LanguageServer::OpenDocument* LanguageServer::Find(const json& params) {
  const auto found = documents_.find(UriOf(params));
  return found == documents_.end() ? nullptr : &found->second;
}

void LanguageServer::DidOpen(const json& params) {
  const json& item = params.at("textDocument");
  OpenDocument document;
  document.text = TextDocument(StringAt(item, "text"), item.at("version").get<int64_t>());
  document.language_id = StringAt(item, "languageId");
  document.pending = true;
  documents_.insert_or_assign(StringAt(item, "uri"), std::move(document));
}

void LanguageServer::DidChange(const json& params) {
  OpenDocument* document = Find(params);
  if (!document) {
    Log("a change to a document that is not open: " + UriOf(params));
    return;
  }
  for (const json& change : params.at("contentChanges")) {
    const std::string& text = StringAt(change, "text");
    if (change.contains("range")) {
      const json& range = change["range"];
      const size_t begin = document->text.OffsetOf(PositionFrom(range.at("start")), encoding_);
      const size_t end = document->text.OffsetOf(PositionFrom(range.at("end")), encoding_);
      document->changed = WidenedSpan(document->changed, std::min(begin, end), std::max(begin, end), text.size());
      document->text.Replace(begin, end, text);
    } else {
      document->text.ReplaceAll(text);
      document->whole = true;
    }
  }
  const json& version = Member(params, {"textDocument", "version"});
  document->text.SetVersion(version.is_number_integer() ? version.get<int64_t>() : NextVersion(document->text.Version()));
  // Results of the old text no longer fit: code actions wait for a check.
  document->misspellings.clear();
  document->pending = settings_.check_while_typing;
  if (!settings_.check_while_typing) Publish(UriOf(params), *document);
}

void LanguageServer::DidClose(const json& params) {
  const std::string uri = UriOf(params);
  if (documents_.erase(uri) == 0) return;
  if (!pull_diagnostics_) {
    Send(NotificationMessage("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}}));
  }
}

void LanguageServer::DidSave(const json& params) {
  if (OpenDocument* document = Find(params)) {
    document->pending = true;
    document->whole = true;
  }
}

void LanguageServer::DidChangeConfiguration(const json& params) {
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
  RefreshFiles();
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
  if (document->pending) Check(uri, *document);
  const json& range = params.at("range");
  size_t begin = document->text.OffsetOf(PositionFrom(range.at("start")), encoding_);
  size_t end = document->text.OffsetOf(PositionFrom(range.at("end")), encoding_);
  if (end < begin) std::swap(begin, end);

  // The words come from the server's own results: a diagnostic the client
  // sends back names one by its offset and word, and a range names those it
  // touches. Positions the client echoes are never used for an edit.
  std::vector<Misspelling> chosen;
  std::vector<json> diagnostics;
  const json& context_diagnostics = Member(params, {"context", "diagnostics"});
  for (const Misspelling& misspelling : document->misspellings) {
    json matching;
    if (context_diagnostics.is_array()) {
      for (const json& diagnostic : context_diagnostics) {
        const json& data = Member(diagnostic, {"data"});
        if (Member(data, {"word"}) == misspelling.word && Member(data, {"offset"}) == misspelling.offset) {
          matching = diagnostic;
          break;
        }
      }
    }
    const bool touched = misspelling.offset <= end && begin <= misspelling.offset + misspelling.length;
    if (!matching.is_null() || touched) {
      chosen.push_back(misspelling);
      diagnostics.push_back(matching);
    }
  }
  const CodeActionContext context{uri, &document->text, &checker_, encoding_, !workspace_root_.empty()};
  return CodeActionsFor(context, chosen, diagnostics);
}

json LanguageServer::ExecuteCommand(const json& params) {
  const std::string& command = StringAt(params, "command");
  const json& arguments = Member(params, {"arguments"});
  if (!arguments.is_array() || arguments.empty() || !arguments[0].is_string()) {
    throw RequestError{ErrorCode::kInvalidParams, "The command takes a word and a document URI"};
  }
  const std::string word = arguments[0].get<std::string>();
  if (!IsWritableWord(word)) throw RequestError{ErrorCode::kInvalidParams, "Not a word: one line of text is"};
  if (command == kAddToProjectCommand || command == kAddToUserCommand) {
    const std::string path = command == kAddToProjectCommand ? checker_.ProjectWordsPath() : checker_.UserWordsPath();
    if (path.empty()) {
      throw RequestError{ErrorCode::kRequestFailed, command == kAddToProjectCommand
                                                        ? "There is no workspace folder to keep project words in"
                                                        : "There is no configuration folder to keep user words in"};
    }
    const std::string problem =
        command == kAddToProjectCommand ? AddWordToProject(workspace_root_, word) : AddWordToFile(path, word);
    if (!problem.empty()) throw RequestError{ErrorCode::kRequestFailed, problem};
  } else if (command == kIgnoreInFileCommand) {
    const json* uri = arguments.size() > 1 ? &arguments[1] : nullptr;
    const auto found = uri != nullptr && uri->is_string() ? documents_.find(uri->get_ref<const std::string&>())
                                                          : documents_.end();
    if (found == documents_.end()) throw RequestError{ErrorCode::kInvalidParams, "The document is not open"};
    found->second.ignored.insert(UpperCase(word));
  } else {
    throw RequestError{ErrorCode::kInvalidParams, "Unknown command " + command};
  }
  RecheckAll();
  return nullptr;
}

}  // namespace quenvar::lsp
