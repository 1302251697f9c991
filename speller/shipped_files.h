// Where quenvar finds its word list when none is named.
#pragma once

#include <string>
#include <vector>

namespace quenvar {

/// The word list's file name, as the window program uses it.
inline constexpr char kWordFileName[] = "QuenvarWrds.txt";

/// The places to look, in order: the current directory, beside the
/// executable, then the data folder of the installation.
std::vector<std::string> DefaultWordFileCandidates();

/// The first of `candidates` that exists and is no folder; the first
/// candidate when none does, so the error names the usual place.
std::string FirstExistingFile(const std::vector<std::string>& candidates);

}  // namespace quenvar
