// The input files of the commands that read text: names, checks, reading.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace quenvar {

/// The name that stands for standard input.
inline constexpr char kStandardInput[] = "-";

/// The inputs to read: `named`, or standard input alone when none is named.
/// Throws CliError (file) naming the first that cannot be opened, so that a
/// bad name is reported before anything is written.
std::vector<std::string> CheckedInputs(const std::vector<std::string>& named);

/// Calls `read(stream, name)` for each input in order; throws CliError
/// (file) for one that cannot be opened or read.
void ReadInputs(const std::vector<std::string>& inputs, std::istream& standard_input,
                const std::function<void(std::istream&, const std::string&)>& read);

}  // namespace quenvar
