// Runs a program as a child process for the command-line tests.
#pragma once

#include <string>
#include <vector>

namespace quenvar {

/// What a finished child process left behind.
struct ProcessResult {
  int exit_status = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

/// Runs `program` with `args` in `working_dir`, feeding it `input` on
/// standard input, and waits for it to end.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, const std::string& working_dir);

}  // namespace quenvar
