// Running a test case in a child process: for cases that may end a process,
// and for cases that must run without root's rights.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

namespace quenvar::test_support {

/// How a child ended: its exit code, or the signal that ended it.
struct ChildOutcome {
  int exit_code = -1;  ///< -1 when a signal ended it
  int signal = 0;      ///< 0 when it exited

  bool Exited(int code) const { return signal == 0 && exit_code == code; }
  /// "exit 3" or "signal 6 (Aborted)", for failure messages.
  std::string Describe() const;
};

/// Waits for the child `pid` to end.
ChildOutcome WaitForChild(pid_t pid);

/// Waits for the child `pid` to end, and kills it when it has not ended
/// within `limit`.
ChildOutcome WaitForChild(pid_t pid, std::chrono::seconds limit);

/// Starts `body` in a forked child and returns the child's id at once; the
/// child exits with what `body` returns, without this process's cleanup.
pid_t StartChild(const std::function<int()>& body);

/// StartChild, then waits for the child.
ChildOutcome RunInChild(const std::function<int()>& body);

/// Runs `body` where permission bits count: in this process, or, as root, in
/// a child process that has given root up for the user nobody. True when
/// `body` returned true.
bool RunWithoutRoot(const std::function<bool()>& body);

}  // namespace quenvar::test_support
