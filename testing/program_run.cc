#include "testing/program_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "engine/file_descriptor.h"
#include "testing/child_process.h"
#include "testing/temp_dir.h"

namespace quenvar::test_support {
namespace {

/// In the child: makes `from` the descriptor `to`, or dies.
void Redirect(int from, int to) {
  if (from >= 0 && ::dup2(from, to) < 0) ::_exit(127);
}

/// This process's environment with `added` (NAME=VALUE) set in it, worked
/// out before the fork, since a child of a process with threads should do
/// nothing but plain system calls.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& added) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view entry(*variable);
    const std::string_view name = entry.substr(0, entry.find('='));
    const bool replaced = std::any_of(added.begin(), added.end(), [&](const std::string& more) {
      return more.substr(0, more.find('=')) == name;
    });
    if (!replaced) environment.emplace_back(entry);
  }
  environment.insert(environment.end(), added.begin(), added.end());
  return environment;
}

/// The pointers an exec call takes, into `strings`, ended by a null.
std::vector<char*> PointersTo(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (const std::string& text : strings) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

pid_t StartProgram(const ProgramStart& start) {
  std::vector<std::string> arguments{start.program};
  arguments.insert(arguments.end(), start.args.begin(), start.args.end());
  const std::vector<char*> argv = PointersTo(arguments);
  const std::vector<std::string> environment = EnvironmentWith(start.environment);
  const std::vector<char*> envp = PointersTo(environment);
  const pid_t child = ::fork();
  if (child != 0) return child;
  Redirect(start.standard_input, STDIN_FILENO);
  Redirect(start.standard_output, STDOUT_FILENO);
  Redirect(start.standard_error, STDERR_FILENO);
  if (::chdir(start.working_dir.c_str()) != 0) ::_exit(127);
  ::execve(start.program.c_str(), argv.data(), envp.data());
  ::_exit(127);
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, const std::string& working_dir) {
  // Standard streams go through files, so a child can write any amount
  // without waiting for the parent to read.
  const TempDir streams;
  const std::string in_path = streams.WriteFile("in", input);
  const std::string out_path = (streams.path() / "out").string();
  const std::string err_path = (streams.path() / "err").string();
  const FileDescriptor in(::open(in_path.c_str(), O_RDONLY | O_CLOEXEC));
  const FileDescriptor out(::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  const FileDescriptor err(::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (in.get() < 0 || out.get() < 0 || err.get() < 0) return {};

  const pid_t child = StartProgram({program, args, working_dir, {}, in.get(), out.get(), err.get()});
  ProgramResult result;
  if (child > 0) {
    const ChildOutcome outcome = WaitForChild(child);
    if (outcome.signal == 0) result.exit_status = outcome.exit_code;
  }
  result.out = ReadText(out_path);
  result.err = ReadText(err_path);
  return result;
}

}  // namespace quenvar::test_support
