#include "cli/input_files.h"

#include <filesystem>
#include <fstream>

#include "cli/cli_error.h"

namespace quenvar {
namespace {

constexpr size_t kInputBufferSize = 1 << 18;

}  // namespace

std::vector<std::string> CheckedInputs(const std::vector<std::string>& named) {
  const std::vector<std::string> inputs =
      named.empty() ? std::vector<std::string>{kStandardInput} : named;
  for (const std::string& input : inputs) {
    if (input == kStandardInput) continue;
    std::error_code error;
    const bool is_folder = std::filesystem::is_directory(input, error);
    if (is_folder || !std::ifstream(input, std::ios::binary)) {
      throw CliError::File("cannot open input file " + input);
    }
  }
  return inputs;
}

void ReadInputs(const std::vector<std::string>& inputs, std::istream& standard_input,
                const std::function<void(std::istream&, const std::string&)>& read) {
  for (const std::string& input : inputs) {
    if (input == kStandardInput) {
      read(standard_input, input);
      if (standard_input.bad()) throw CliError::File("cannot read standard input");
      continue;
    }
    std::vector<char> buffer(kInputBufferSize);
    std::ifstream file;
    file.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    file.open(input, std::ios::binary);
    if (!file) throw CliError::File("cannot open input file " + input);
    read(file, input);
    if (file.bad()) throw CliError::File("cannot read input file " + input);
  }
}

}  // namespace quenvar
