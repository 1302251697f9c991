// The language server: the protocol's state, its methods, and the open
// documents with their latest results.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/checked_regions.h"
#include "lsp/code_actions.h"
#include "lsp/document_checker.h"
#include "lsp/file_notices.h"
#include "lsp/project.h"
#include "lsp/server_settings.h"
#include "lsp/text_document.h"

namespace quenvar::lsp {

/// Handles one message at a time; every reply and notification goes to
/// `send`, every problem that has no reply to `log`.
class LanguageServer {
 public:
  /// Takes the text of one message.
  using Sender = std::function<void(const std::string& message)>;

  LanguageServer(Sender send, std::ostream& log);

  /// Handles the text of one message, whatever it holds.
  void HandleMessage(std::string_view body);
  /// Notes a frame that could not be read.
  void HandleFrameProblem(const std::string& problem);
  /// Checks the documents whose edits were held back while more messages
  /// were waiting: bursts of edits are checked once, after the last. Held
  /// back for a moment longer while the editor has not yet answered the
  /// first configuration request, unless `now_or_never`, so that the first
  /// diagnostics already use its settings.
  void CheckPending(bool now_or_never = false);
  /// How much longer checks are held back for the editor's settings; none
  /// when they are not.
  std::optional<std::chrono::milliseconds> HoldTimeLeft() const;

  bool ExitRequested() const { return exit_requested_; }
  /// 0 when the client asked for shutdown before exit, else 1.
  int ExitCode() const { return shutdown_requested_ ? 0 : 1; }

 private:
  struct OpenDocument {
    TextDocument text{"", 0};
    std::string language_id;                  // as the server names it
    std::string root;                         // its project's
    std::unordered_set<std::string> ignored;  // upper-cased
    CheckResult last;                         // of the text as it was checked
    std::vector<Misspelling> misspellings;    // of the text as it is
    bool pending = false;
    bool whole = true;                        // check the whole text next time
    std::optional<size_t> published;          // a hash of the last diagnostics sent
  };

  void HandleRequest(const nlohmann::json& id, const std::string& method, const nlohmann::json& params);
  void HandleNotification(const std::string& method, const nlohmann::json& params);
  void HandleResponse(const nlohmann::json& message);

  nlohmann::json Initialize(const nlohmann::json& params);
  nlohmann::json CodeAction(const nlohmann::json& params);
  nlohmann::json ExecuteCommand(const nlohmann::json& params);
  nlohmann::json PullDiagnostics(const nlohmann::json& params);
  void DidOpen(const nlohmann::json& params);
  void DidChange(const nlohmann::json& params);
  void DidClose(const nlohmann::json& params);
  void DidSave(const nlohmann::json& params);
  void DidChangeConfiguration(const nlohmann::json& params);

  void RequestConfiguration();
  void UseClientSettings(const nlohmann::json& settings);
  /// Takes the editor's settings anew; re-checks the documents whose
  /// settings, or whose positions, change.
  void ApplyEffectiveSettings();
  /// The project of documents under `root`, made and configured when new.
  Project& ProjectAt(const std::string& root);
  Project& ProjectOf(const OpenDocument& document);
  const Project& ProjectOf(const OpenDocument& document) const;
  /// Reloads changed files; re-checks the documents they concern.
  void RefreshFiles();
  /// Shows the user what is wrong with the files `project` reads, once.
  void ShowFileNotices(const Project& project);
  void ShowNotice(const std::string& key, const std::optional<Notice>& notice);
  /// Marks the documents of the project at `root` for a check of their whole text.
  void MarkProjectForFullCheck(const std::string& root);
  /// The project root of the document at `uri`.
  std::string RootOfUri(const std::string& uri) const;
  /// The root of the project whose word file an add command writes: that of
  /// the document it names; empty when there is no project.
  std::string CommandRoot(const CommandCall& call) const;

  bool ShouldCheck(const OpenDocument& document) const;
  void Check(const std::string& uri, OpenDocument& document);
  /// Sends the document's diagnostics unless they are the ones sent last.
  void Publish(const std::string& uri, OpenDocument& document);
  /// The JSON text of the document's diagnostics array.
  std::string DocumentDiagnostics(const OpenDocument& document) const;
  void RecheckAll();
  /// Marks every open document for a check of its whole text.
  void MarkAllForFullCheck();
  OpenDocument* Find(const nlohmann::json& params);

  void Send(const nlohmann::json& message);
  void Log(const std::string& text);

  Sender send_;
  std::ostream& log_;
  bool initialized_ = false;
  bool shutdown_requested_ = false;
  bool exit_requested_ = false;
  PositionEncoding encoding_ = PositionEncoding::kUtf16;
  nlohmann::json offered_encodings_;
  bool pull_diagnostics_ = false;
  bool configuration_supported_ = false;
  bool diagnostic_refresh_ = false;
  std::string workspace_root_;
  nlohmann::json init_options_;
  nlohmann::json client_settings_;
  ServerSettings editor_settings_;             // every channel but the project files
  std::map<std::string, Project> projects_;    // by root
  NoticeBoard notices_;
  std::set<std::string> unknown_language_ids_;  // logged once each
  std::map<std::string, OpenDocument> documents_;
  int64_t next_request_id_ = 1;
  std::set<std::string> configuration_requests_;
  std::optional<std::chrono::steady_clock::time_point> first_configuration_asked_;
};

}  // namespace quenvar::lsp
