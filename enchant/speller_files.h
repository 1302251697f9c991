// Which word list and settings the Enchant dictionary reads: the installed
// ones, with a user's own files in Enchant's configuration folder first.
#pragma once

#include <string>
#include <vector>

#include "enchant/provider_dictionary.h"

namespace quenvar {

/// The files one dictionary is made of.
struct SpellerFiles {
  std::string words;                  ///< the word list to load
  std::vector<std::string> settings;  ///< settings files, read in this order
  std::string user_vocabularies;      ///< the user's own vocabularies folder; empty for none

  bool operator==(const SpellerFiles&) const = default;
};

/// The user's word list in `user_folder` when it is a file, else the one in
/// `installed_folder`; the installed settings, then the user's, each where it
/// is a file, so the user's weights win and any weight the user's file lacks
/// keeps its installed value.
SpellerFiles FindSpellerFiles(const std::string& user_folder,
                              const std::string& installed_folder);

/// A dictionary over `files`: the speller's weights start from the defaults
/// and each settings file is read once, in order; its words are shared with
/// the other dictionaries of the process on that file, and so are the
/// vocabularies it accepts words from: those for prose beside the word
/// list, and the user's own. Throws FileOpenError
/// when the word list cannot be read; settings files that cannot be read
/// count as empty.
ProviderDictionary OpenDictionary(const SpellerFiles& files);

}  // namespace quenvar
