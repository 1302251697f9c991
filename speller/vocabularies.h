// Which vocabularies a checker accepts words from, and where each is found:
// beside the word list as the speller finds all its data, and in the
// user's own folder.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "speller/vocabulary.h"

namespace quenvar {

/// The vocabularies one checker accepts words from.
using Vocabularies = std::vector<std::shared_ptr<const Vocabulary>>;

/// The vocabularies for prose, which the Enchant provider and `quenvar
/// suggest` accept: the larger lists of American English, and the names of
/// an even larger one, right only when written capitalised.
inline constexpr std::string_view kProseVocabularies[] = {"american-english-large", "american-english-cspell",
                                                          "american-english-names"};

/// The file of the vocabulary `name`: NAME.txt in the vocabularies folder
/// beside `word_list`; a name with a '/' in it is a file's path already.
std::string VocabularyPath(const std::string& word_list, std::string_view name);

/// The user's own vocabularies: $XDG_CONFIG_HOME/quenvar/vocabularies;
/// empty when there is no configuration folder.
std::string UserVocabularyFolder();

/// The vocabularies `names` (VocabularyPath) and every `.txt` file in
/// `user_folder`, each loaded once in the process (SharedVocabulary). One
/// that cannot be read is left out, with a line in `warnings` saying so.
Vocabularies LoadVocabularies(const std::string& word_list, std::span<const std::string> names,
                              const std::string& user_folder, std::vector<std::string>& warnings);

}  // namespace quenvar
