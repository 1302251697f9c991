// Running a test case in a child process, for cases that may end a process.
#pragma once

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

/// Runs `body` in a forked child and waits for it; the child exits with
/// what `body` returns, at once, without running this process's cleanup.
ChildOutcome RunInChild(const std::function<int()>& body);

}  // namespace quenvar::test_support
