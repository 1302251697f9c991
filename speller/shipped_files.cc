/*
 * Builds the paths where shipped files may lie and picks among them by asking the file system. The
 * word list has three candidates and the weights two. A missing word list still yields a path to
 * report, while missing weights yield an empty string.
 */
#include "speller/shipped_files.h"

#include <filesystem>

#include "settings/settings_location.h"

namespace quenvar {
namespace {

std::string InFolder(const std::filesystem::path& folder, std::string_view name) {
  return (folder / name).string();
}

std::filesystem::path ExecutableFolder() { return std::filesystem::path(ExecutablePath()).parent_path(); }

}  // namespace

std::string InstalledDataFolder() { return QUENVAR_INSTALLED_DATA_DIR; }

std::string InstalledFile(std::string_view name) { return InFolder(InstalledDataFolder(), name); }

std::vector<std::string> DefaultWordFileCandidates() {
  return {
      kWordFileName,
      InFolder(ExecutableFolder(), kWordFileName),
      InstalledFile(kWordFileName),
  };
}

std::string DefaultWordListPath() { return FirstExistingFile(DefaultWordFileCandidates()); }

std::string DefaultWeightsPath() {
  for (const std::string& candidate : {InFolder(ExecutableFolder(), kTunedSettingsName),
                                       InstalledFile(kTunedSettingsName)}) {
    // Takes the error in place of an exception, so a folder that cannot be searched only moves the
    // search on.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return {};
}

std::string FirstExistingFile(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    std::error_code error;
    const auto status = std::filesystem::status(candidate, error);
    // Anything but a folder will do, so a named pipe passes here, unlike the weights above, which
    // must be a regular file.
    if (!error && std::filesystem::exists(status) &&
        !std::filesystem::is_directory(status)) {
      return candidate;
    }
  }
  return candidates.empty() ? std::string() : candidates.front();
}

// "/a/words.txt" with "x.freq" gives "/a/x.freq"; a bare "words.txt" has an empty parent, so the
// result is "x.freq" in the current directory.
std::string BesideFile(const std::string& file, std::string_view name) {
  return InFolder(std::filesystem::path(file).parent_path(), name);
}

}  // namespace quenvar
