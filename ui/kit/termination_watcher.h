// Ending the program when the system asks it to.
#pragma once

#include <functional>
#include <memory>

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace quenvar {

/// Calls back on the user-interface thread when the system asks the program
/// to end: SIGTERM (logout, shutdown, `kill`, `timeout`) or SIGHUP (the
/// terminal it was started from goes). Without it either signal ends the
/// program at once, and the window would never be asked to close and never
/// write its weights. A signal ignored when the watcher comes stays ignored,
/// as `nohup` expects of SIGHUP. One watcher at a time; it restores the
/// signals' former handling when it goes.
class TerminationWatcher : public QObject {
  Q_OBJECT

 public:
  explicit TerminationWatcher(std::function<void()> on_termination, QObject* parent = nullptr);
  ~TerminationWatcher() override;

 private:
  void Drain();

  std::function<void()> on_termination_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

/// Ends the program as the system asks it to: `main_window` is closed as any
/// close request closes it (the main window writes its weights then), and
/// every event loop ends. An open dialog goes away without being closed, so
/// its own close handling does not run: edits in it are not kept.
void CloseAndEnd(QWidget* main_window);

}  // namespace quenvar
