/*
 * Runs a test body in a forked process and turns its wait status into an exit code or a signal.
 */
#include "engine/testing/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace quenvar::test_support {

std::string ChildOutcome::Describe() const {
  if (signal == 0) return "exit " + std::to_string(exit_code);
  return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

ChildOutcome RunInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  // _exit skips the flushing of stdio buffers copied by fork, which would print pending output
  // twice. Only the low 8 bits of the result reach the parent: 256 arrives as 0.
  if (child == 0) _exit(body());
  int status = 0;
  // A signal can interrupt the wait, so it is tried again.
  while (::waitpid(child, &status, 0) < 0) {
  }
  ChildOutcome outcome;
  if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

}  // namespace quenvar::test_support
