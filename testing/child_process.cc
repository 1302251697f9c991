/*
 * Forks children for test cases and turns their wait status into a ChildOutcome. StartChild forks,
 * and a WaitForChild overload must then reap the id it returns. RunInChild joins the two, and
 * RunWithoutRoot builds on that when the process is root.
 */
#include "testing/child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace quenvar::test_support {
namespace {

/// The user and group nobody, who owns no file a test makes.
constexpr uid_t kNobody = 65534;

ChildOutcome OutcomeOf(int status) {
  ChildOutcome outcome;
  if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
  return outcome;
}

}  // namespace

std::string ChildOutcome::Describe() const {
  if (signal == 0) return "exit " + std::to_string(exit_code);
  return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

ChildOutcome WaitForChild(pid_t pid) {
  int status = 0;
  // A signal handler can interrupt the wait, which is then retried; another error gives the
  // default outcome, exit code -1 and signal 0.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return {};
  }
  return OutcomeOf(status);
}

ChildOutcome WaitForChild(pid_t pid, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // With WNOHANG a child still running gives 0, so the loop polls every 20 ms.
    if (::waitpid(pid, &status, WNOHANG) == pid) return OutcomeOf(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(pid, SIGKILL);
  // The killed child still has to be reaped, or it stays a zombie.
  return WaitForChild(pid);
}

pid_t StartChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) _exit(body());
  return child;
}

ChildOutcome RunInChild(const std::function<int()>& body) { return WaitForChild(StartChild(body)); }

bool RunWithoutRoot(const std::function<bool()>& body) {
  if (::geteuid() != 0) return body();
  return RunInChild([&] {
           // The group goes first: after setuid the process no longer has the right to change it.
           const bool ok = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && body();
           return ok ? 0 : 1;
         })
      .Exited(0);
}

}  // namespace quenvar::test_support
