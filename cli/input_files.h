// The input files of the commands that read text: names, checks, reading.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace quenvar {

/// The name that stands for standard input.
inline constexpr char kStandardInput[] = "-";

/// `inputs`, or standard input alone when there are none.
std::vector<std::string> InputsOrStandardInput(const std::vector<std::string>& inputs);

/// Throws CliError (file) naming the first input that cannot be opened, so
/// that a bad name is reported before anything is written.
void CheckInputsReadable(const std::vector<std::string>& inputs);

/// Calls `read(stream, name)` for each input in order; throws CliError
/// (file) for one that cannot be opened or read.
void ReadInputs(const std::vector<std::string>& inputs, std::istream& standard_input,
                const std::function<void(std::istream&, const std::string&)>& read);

}  // namespace quenvar
