// Running a built program as a child process, as a user or a script would.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace quenvar::test_support {

/// How to start a program: its arguments, folder, extra environment and the
/// descriptors that become its standard streams (-1 keeps the test's own).
struct ProgramStart {
  std::string program;
  std::vector<std::string> args;  ///< without the program's name
  std::string working_dir = ".";
  std::vector<std::string> environment;  ///< NAME=VALUE, added to the test's own
  int standard_input = -1;
  int standard_output = -1;
  int standard_error = -1;
};

/// Starts the program in a child process and returns its id, or -1. A child
/// that cannot set itself up or run the program exits with 127.
pid_t StartProgram(const ProgramStart& start);

/// What a finished program left behind.
struct ProgramResult {
  int exit_status = -1;  ///< -1 when it did not exit normally
  std::string out;
  std::string err;
};

/// Runs `program` with `args` in `working_dir`, feeding it `input` on
/// standard input, and waits for it to end.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, const std::string& working_dir);

}  // namespace quenvar::test_support
