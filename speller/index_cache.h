// Where the dictionary built from a word list is kept between runs.
#pragma once

#include <string>

namespace quenvar {

/// The file that keeps the dictionary built from `words_file` between runs:
/// named by a hash of the list's full path, in $XDG_CACHE_HOME/quenvar, or
/// ~/.cache/quenvar without it, which is made when missing. Empty when
/// neither variable names an absolute folder or the folder cannot be made.
/// The folder keeps eight index files at most: the oldest written of the
/// others go.
std::string IndexCacheFile(const std::string& words_file);

}  // namespace quenvar
