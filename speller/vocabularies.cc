/*
 * Works out which vocabulary files to read and loads each through SharedVocabulary.
 * LoadVocabularies takes the given names first, resolved against the word list, then the user
 * folder's files in sorted order. A file that fails to load costs one warning, and the others are
 * still read.
 */
#include "speller/vocabularies.h"

#include <algorithm>
#include <filesystem>

#include "settings/settings_location.h"
#include "speller/shipped_files.h"

namespace quenvar {
namespace {

/// The `.txt` files of `folder`, sorted; none when it is no folder.
std::vector<std::string> WordFilesIn(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  // An empty path is what UserVocabularyFolder returns when there is no configuration folder. The
  // error_code makes a folder that cannot be opened yield no files instead of an exception.
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting keeps the order of the vocabularies and their warnings
  // the same from run to run.
  std::sort(files.begin(), files.end());
  return files;
}

void Add(const std::string& path, Vocabularies& vocabularies, std::vector<std::string>& warnings) {
  try {
    // A throw from the load comes before push_back runs, so a failed file leaves no null entry
    // behind.
    vocabularies.push_back(SharedVocabulary(path));
  } catch (const std::exception& error) {
    warnings.push_back(std::string(error.what()) + ": its words are not accepted");
  }
}

}  // namespace

std::string VocabularyPath(const std::string& word_list, std::string_view name) {
  if (name.find('/') != std::string_view::npos) return std::string(name);
  return BesideFile(word_list, std::string(kVocabularyFolderName) + "/" + std::string(name) + ".txt");
}

std::string UserVocabularyFolder() {
  const std::string folder = UserConfigFolder();
  return folder.empty() ? std::string() : folder + "/quenvar/" + kVocabularyFolderName;
}

Vocabularies LoadVocabularies(const std::string& word_list, std::span<const std::string> names,
                              const std::string& user_folder, std::vector<std::string>& warnings) {
  Vocabularies vocabularies;
  for (const std::string& name : names) Add(VocabularyPath(word_list, name), vocabularies, warnings);
  for (const std::string& path : WordFilesIn(user_folder)) Add(path, vocabularies, warnings);
  return vocabularies;
}

}  // namespace quenvar
