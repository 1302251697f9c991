// Reading sentences as typed beside the sentences as meant, for fitting the
// context weights.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tuning/context_fit.h"

namespace quenvar {

/// The sentence pairs of two files, and how many lines could not be paired.
struct SentencePairsRead {
  std::vector<SentencePair> pairs;
  size_t unpaired = 0;  ///< typed lines whose words do not match their right line's one for one
};

/// Reads `right_file` (one sentence a line, cut into words as correct cuts
/// them) and `typed_file`, the same sentences with typing errors: either
/// lines that match the right lines word for word, or a JSON list of
/// sentences, each a list of words with "" where the typing lost one (as
/// JamSpell's error model writes them). A typed sentence with another
/// number of words than its right one is passed over and counted. Throws
/// CliError (file) for a file that cannot be read, for lines that do not
/// pair up, or for JSON that is no list of lists of words.
SentencePairsRead ReadSentencePairs(const std::string& right_file, const std::string& typed_file);

}  // namespace quenvar
