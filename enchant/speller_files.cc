/*
 * Picks the files of a dictionary and then builds it from them. FindSpellerFiles only looks at
 * which paths exist and returns them in reading order; it opens nothing and leaves
 * user_vocabularies empty. OpenDictionary passes the weights through each settings file in that
 * order, then joins them with the shared words and the vocabularies.
 */
#include "enchant/speller_files.h"

#include <sys/stat.h>

#include <filesystem>

#include "settings/settings_file.h"
#include "speller/shared_speller_words.h"
#include "speller/shipped_files.h"
#include "speller/vocabularies.h"

namespace quenvar {
namespace {

bool IsFile(const std::string& path) {
  struct stat info {};
  // A folder or a device of that name does not count, but a symbolic link to a regular file does,
  // as stat follows it.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string InFolder(const std::string& folder, const char* name) {
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace

SpellerFiles FindSpellerFiles(const std::string& user_folder,
                              const std::string& installed_folder) {
  SpellerFiles files;
  const std::string user_words = InFolder(user_folder, kWordFileName);
  // With an empty user folder InFolder gives the bare file name, which would be looked up in the
  // current directory, so emptiness is tested too. The installed path is returned unchecked; if it
  // is missing, that shows when the words are loaded.
  files.words = !user_folder.empty() && IsFile(user_words)
                    ? user_words
                    : InFolder(installed_folder, kWordFileName);
  // Installed before user: OpenDictionary reads in this order, and a later file overrides an
  // earlier one.
  for (const std::string& folder : {installed_folder, user_folder}) {
    const std::string settings = InFolder(folder, kTunedSettingsName);
    if (!folder.empty() && IsFile(settings)) files.settings.push_back(settings);
  }
  return files;
}

ProviderDictionary OpenDictionary(const SpellerFiles& files) {
  SettingsWeights weights;
  // Each Read starts from the weights gathered so far, so a weight that a file does not set keeps
  // its earlier value.
  for (const std::string& settings : files.settings) weights = SettingsFile(settings).Read(weights);
  // A module inside another program has nowhere to warn: a missing ranking
  // data file just ranks without it.
  std::vector<std::string> warnings;
  const std::vector<std::string> prose(std::begin(kProseVocabularies), std::end(kProseVocabularies));
  return ProviderDictionary(Speller(SharedSpellerWords({.words = files.words}, ProviderReading(), warnings), weights,
                                    LoadVocabularies(files.words, prose, files.user_vocabularies, warnings)));
}

}  // namespace quenvar
