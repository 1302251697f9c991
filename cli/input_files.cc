#include "cli/input_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ext/stdio_filebuf.h>

#include <istream>

#include "cli/cli_error.h"
#include "engine/file_bytes.h"

namespace quenvar {
namespace {

constexpr size_t kInputBufferSize = 1 << 18;

/// Why `input` cannot be read, told without opening it: opening a named
/// pipe to test it would take what its writer sent, and a writer that has
/// finished would never come back for the real read. Empty when it may be.
std::string ProblemWith(const std::string& input) {
  struct stat info {};
  if (::stat(input.c_str(), &info) != 0 || ::faccessat(AT_FDCWD, input.c_str(), R_OK, AT_EACCESS) != 0) {
    return "cannot open input file " + input;
  }
  if (S_ISDIR(info.st_mode)) return "cannot open input file " + input + ": it is a folder, not a regular file";
  return {};
}

}  // namespace

std::vector<std::string> CheckedInputs(const std::vector<std::string>& named) {
  const std::vector<std::string> inputs =
      named.empty() ? std::vector<std::string>{kStandardInput} : named;
  for (const std::string& input : inputs) {
    if (input == kStandardInput) continue;
    if (const std::string problem = ProblemWith(input); !problem.empty()) throw CliError::File(problem);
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
    // Opened once, and read as a stream: a file, or a pipe or device the
    // user named on purpose (`quenvar correct <(zcat notes.gz)`).
    OpenedFile opened;
    try {
      opened = OpenForReading(input, kStreamedInput, NonRegular::kStream);
    } catch (const FileOpenError& error) {
      throw CliError::File("cannot open input file " + input + error.ReasonSuffix());
    }
    __gnu_cxx::stdio_filebuf<char> buffer(opened.descriptor.release(), std::ios::in, kInputBufferSize);
    std::istream file(&buffer);
    read(file, input);
    if (file.bad()) throw CliError::File("cannot read input file " + input);
  }
}

}  // namespace quenvar
