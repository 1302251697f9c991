// The files quenvar ships, each name spelled here alone, and where they are
// found when none is named.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quenvar {

/// The word list.
inline constexpr char kWordFileName[] = "QuenvarWrds.txt";
/// How often the word list's entries are used, read beside the list.
inline constexpr char kFrequencyFileName[] = "QuenvarWrds.freq";
/// The entries never to suggest, read beside the list.
inline constexpr char kNeverSuggestFileName[] = "QuenvarNeverSuggest.txt";
/// The context model, read beside the list for correction by context.
inline constexpr char kContextModelFileName[] = "QuenvarContext.model";
/// The tuned weights.
inline constexpr char kTunedSettingsName[] = "tuned.INI";
/// The folder beside the word list that holds the vocabularies, each NAME.txt.
inline constexpr char kVocabularyFolderName[] = "vocabularies";

/// The data folder of the installation, which holds every shipped file.
std::string InstalledDataFolder();
/// The shipped file `name` where the installation puts it.
std::string InstalledFile(std::string_view name);

/// The places to look for the word list, in order: the current directory,
/// beside the executable, then the data folder of the installation.
std::vector<std::string> DefaultWordFileCandidates();

/// The first of DefaultWordFileCandidates that exists and is no folder.
std::string DefaultWordListPath();

/// The tuned weights beside the executable, else those installed; empty
/// when neither is a file.
std::string DefaultWeightsPath();

/// The first of `candidates` that exists and is no folder; the first
/// candidate when none does, so the error names the usual place.
std::string FirstExistingFile(const std::vector<std::string>& candidates);

/// The file `name` in the folder of `file`.
std::string BesideFile(const std::string& file, std::string_view name);

}  // namespace quenvar
