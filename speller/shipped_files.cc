#include "speller/shipped_files.h"

#include <filesystem>

#include "settings/settings_location.h"

namespace quenvar {

std::vector<std::string> DefaultWordFileCandidates() {
  const std::filesystem::path executable = ExecutablePath();
  return {
      kWordFileName,
      (executable.parent_path() / kWordFileName).string(),
      QUENVAR_INSTALLED_WORDS,
  };
}

std::string FirstExistingFile(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    std::error_code error;
    const auto status = std::filesystem::status(candidate, error);
    if (!error && std::filesystem::exists(status) &&
        !std::filesystem::is_directory(status)) {
      return candidate;
    }
  }
  return candidates.empty() ? std::string() : candidates.front();
}

}  // namespace quenvar
