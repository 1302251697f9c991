#include "enchant/speller_files.h"

#include <sys/stat.h>

#include <filesystem>

#include "settings/settings_file.h"
#include "speller/shipped_files.h"

namespace quenvar {
namespace {

bool IsFile(const std::string& path) {
  struct stat info {};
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
  files.words = !user_folder.empty() && IsFile(user_words)
                    ? user_words
                    : InFolder(installed_folder, kWordFileName);
  for (const std::string& folder : {installed_folder, user_folder}) {
    const std::string settings = InFolder(folder, kTunedSettingsName);
    if (!folder.empty() && IsFile(settings)) files.settings.push_back(settings);
  }
  return files;
}

Speller LoadSpeller(const SpellerFiles& files) {
  WeightSet weights;
  RankingWeights ranking;
  for (const std::string& settings : files.settings) {
    weights = SettingsFile(settings).ReadWeights(weights);
    ranking = SettingsFile(settings).ReadRanking(ranking);
  }
  return Speller(SharedSpellerWords(files.words), weights, ranking);
}

}  // namespace quenvar
