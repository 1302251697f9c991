#include "ui/kit/termination_watcher.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

namespace quenvar {
namespace {

constexpr std::array<int, 2> kSignals = {SIGTERM, SIGHUP};

// A signal handler may do little more than write to a pipe; the notifier
// reads the pipe on the user-interface thread.
int pipe_fds[2] = {-1, -1};
struct sigaction previous[kSignals.size()];

void OnSignal(int) {
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(pipe_fds[1], &byte, 1);
  errno = saved_errno;
}

}  // namespace

TerminationWatcher::TerminationWatcher(std::function<void()> on_termination, QObject* parent)
    : QObject(parent), on_termination_(std::move(on_termination)) {
  if (::pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  notifier_ = std::make_unique<QSocketNotifier>(pipe_fds[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationWatcher::Drain);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], nullptr, &previous[i]);
    // Whoever started the program ignored it on purpose, as `nohup` and
    // shells ignore SIGHUP for a program that must outlive its terminal.
    if (previous[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &action, nullptr);
  }
}

TerminationWatcher::~TerminationWatcher() {
  for (size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous[i], nullptr);
  notifier_.reset();  // before its descriptor closes
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
  pipe_fds[0] = pipe_fds[1] = -1;
}

void TerminationWatcher::Drain() {
  char bytes[64];
  bool requested = false;
  while (::read(pipe_fds[0], bytes, sizeof bytes) > 0) requested = true;
  if (requested) on_termination_();  // signals that came together ask once
}

void CloseAndEnd(QWidget* main_window) {
  main_window->close();
  // Unlike quit(), exit() asks no other window to close: it ends the loops.
  QCoreApplication::exit(0);
}

}  // namespace quenvar
