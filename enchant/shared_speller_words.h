// One loaded word list per process for all the dictionaries an editor opens
// on it: a program that opens a dictionary per document or per thread pays
// the memory and the load once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/quenvar.h"
#include "engine/ranking_data.h"

namespace quenvar {

/// A loaded word list and what the speller looks up beside it. Never
/// changes once built, so any number of threads may read it.
struct SpellerWords {
  explicit SpellerWords(QuenvarClass loaded, RankingData ranking = {});

  QuenvarClass dictionary;
  /// How often entries are used and which are never offered, for the
  /// dictionary's entries; empty parts rank without them.
  RankingData ranking_data;
  /// The entries holding letters beyond ASCII, by FoldedKey: the list's own
  /// look-up ignores the case of A to Z only, and accents not at all.
  std::unordered_map<std::string, std::vector<uint32_t>> beyond_ascii;
};

/// The words of `words_file`, loaded through its kept index file as the
/// command-line tool loads them, and shared with every caller that asks for
/// the same file (the same device and inode, unchanged in size and time)
/// while one of them holds it, with the ranking's data read beside it (a
/// module inside another program has nowhere to warn: a missing data file
/// just ranks without it). Throws FileOpenError when it cannot be read.
std::shared_ptr<const SpellerWords> SharedSpellerWords(const std::string& words_file);

}  // namespace quenvar
