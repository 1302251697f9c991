#include "lsp/project.h"

#include <filesystem>

#include "engine/file_bytes.h"
#include "lsp/json_limits.h"

namespace quenvar::lsp {

using nlohmann::json;

std::string Project::SettingsPath() const {
  return root_.empty() ? std::string() : (std::filesystem::path(root_) / kProjectSettingsName).string();
}

bool Project::RefreshSettingsFile() {
  const std::string path = SettingsPath();
  const auto stamp = StampOf(path);
  if (stamp == file_stamp_) return false;
  file_stamp_ = stamp;
  file_settings_ = nullptr;
  settings_file_notice_.reset();
  if (!stamp) return true;
  // Read once, refused at once when it is no file or too large, and parsed
  // with its depth bounded: a stranger's repository may hold anything here.
  constexpr char kRole[] = "The project settings file";
  try {
    BoundedJson parsed = ParseBoundedJson(ReadWholeFile(path, kProjectSettingsFile), true);
    if (parsed.problem.empty()) {
      file_settings_ = std::move(parsed.value);
    } else {
      settings_file_notice_ = ProjectSettingsNotice(std::string(kRole) + " " + path + " is " + parsed.problem);
    }
  } catch (const std::exception& error) {
    settings_file_notice_ = ProjectSettingsNotice(FileProblem(kRole, path, error));
  }
  return true;
}

FileNotices Project::Notices() const {
  FileNotices notices = checker_.Notices();
  if (!root_.empty()) notices.emplace_back("project " + SettingsPath(), settings_file_notice_);
  return notices;
}

bool Project::Configure(const ServerSettings& editor_settings, std::vector<std::string>& problems) {
  // The project's file comes last: it is what the project's team agreed on.
  ServerSettings settings = ApplyProjectSettings(editor_settings, file_settings_, root_, problems);
  settings.position_encoding = editor_settings.position_encoding;
  if (configured_ && settings == settings_) return false;
  configured_ = true;
  settings_ = std::move(settings);
  checker_.Configure(settings_, root_, problems);
  return true;
}

}  // namespace quenvar::lsp
