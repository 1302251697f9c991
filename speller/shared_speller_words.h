// One loaded word list per process for every speller on it: the Enchant
// provider opens a dictionary per document or per thread, the language
// server a checker per project; each pays the memory and the load once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "speller/speller_words.h"

namespace quenvar {

/// The words `files` name, read as `reading` says, loaded by LoadSpellerWords
/// and shared with every caller that asks for the same word list (the same
/// device and inode, unchanged in size and time) with the same files and
/// reading, while one of them holds it. Every caller gets the load's
/// warnings. A list that is no regular file (a pipe the user named) is
/// loaded for the caller alone. Throws FileOpenError when the list cannot
/// be read.
std::shared_ptr<const SpellerWords> SharedSpellerWords(const WordFiles& files, const WordReading& reading,
                                                       std::vector<std::string>& warnings);

}  // namespace quenvar
