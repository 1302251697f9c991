#include "lsp/project.h"

#include <filesystem>

#include "engine/file_bytes.h"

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
  if (const auto reason = UnreadableReason(path)) {
    settings_file_notice_ = ProjectSettingsNotice(path, *reason);
    return true;
  }
  try {
    file_settings_ = json::parse(ReadWholeFile(path), nullptr, false, true);
  } catch (const std::exception& error) {
    settings_file_notice_ = ProjectSettingsNotice(path, std::string("cannot be read: ") + error.what());
    file_settings_ = nullptr;
    return true;
  }
  if (file_settings_.is_discarded()) {
    settings_file_notice_ = ProjectSettingsNotice(path, "is no valid JSON");
    file_settings_ = nullptr;
  }
  return true;
}

bool Project::Configure(const ServerSettings& editor_settings, std::vector<std::string>& problems) {
  // The project's file comes last: it is what the project's team agreed on.
  ServerSettings settings = ApplySettings(editor_settings, file_settings_, problems);
  settings.position_encoding = editor_settings.position_encoding;
  if (configured_ && settings == settings_) return false;
  configured_ = true;
  settings_ = std::move(settings);
  checker_.Configure(settings_, root_, problems);
  return true;
}

}  // namespace quenvar::lsp
