// A project: the root folder some open documents share, its settings file,
// and the checker configured for those documents.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "lsp/document_checker.h"
#include "lsp/file_notices.h"
#include "lsp/file_stamp.h"
#include "lsp/server_settings.h"

namespace quenvar::lsp {

/// One project root (empty for documents that have none) with what is read
/// from it: the project's words and its `.quenvar.json`.
class Project {
 public:
  explicit Project(std::string root) : root_(std::move(root)) {}

  const std::string& Root() const { return root_; }
  /// The project's settings file; empty without a root.
  std::string SettingsPath() const;
  /// Reads the settings file again when its time stamp or size changed;
  /// true when it did. A file that is there but cannot be used is left out,
  /// and Notices() describes it.
  bool RefreshSettingsFile();
  /// What the user is told about each file the project reads: its settings
  /// file and those of its checker.
  FileNotices Notices() const;

  /// Applies the project's settings file over `editor_settings` (all but
  /// positionEncoding, which describes the editor, not the project). True,
  /// with the checker configured anew, when the result differs from the
  /// settings in force; problems go to `problems`.
  bool Configure(const ServerSettings& editor_settings, std::vector<std::string>& problems);
  /// The settings in force for the project's documents.
  const ServerSettings& Settings() const { return settings_; }

  DocumentChecker& Checker() { return checker_; }
  const DocumentChecker& Checker() const { return checker_; }

 private:
  std::string root_;
  nlohmann::json file_settings_;
  std::optional<FileStamp> file_stamp_;
  std::optional<Notice> settings_file_notice_;
  bool configured_ = false;
  ServerSettings settings_;
  DocumentChecker checker_;
};

}  // namespace quenvar::lsp
