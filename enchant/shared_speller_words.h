// One loaded word list per process for all the dictionaries an editor opens
// on it: a program that opens a dictionary per document or per thread pays
// the memory and the load once.
#pragma once

#include <memory>
#include <string>

#include "speller/speller_words.h"

namespace quenvar {

/// How the provider reads words: Unicode's letters, and an entry right in
/// its typed cases alone ("Paris", "PARIS", not "paris").
WordReading ProviderReading();

/// The words of `words_file`, loaded by the speller through its kept index
/// file as the command-line tool loads them, and shared with every caller
/// that asks for the same file (the same device and inode, unchanged in
/// size and time) while one of them holds it, with the ranking's data read
/// beside it (a module inside another program has nowhere to warn: a
/// missing data file just ranks without it). Throws FileOpenError when it
/// cannot be read.
std::shared_ptr<const SpellerWords> SharedSpellerWords(const std::string& words_file);

}  // namespace quenvar
