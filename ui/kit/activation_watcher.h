// When a form counts as activated.
#pragma once

#include <functional>

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace quenvar {

/// Calls back when `form` is activated: when it first gets the focus, and
/// later only when the focus comes to it from another plain, non-modal window
/// of this program. The focus coming back from a dialog, a message box or
/// another program is no activation.
class ActivationWatcher : public QObject {
  Q_OBJECT

 public:
  ActivationWatcher(QWidget* form, std::function<void()> on_activate);

 private:
  void FocusWindowChanged(QWindow* focus);

  QWidget* form_;
  std::function<void()> on_activate_;
  QPointer<QWidget> last_focus_;  // this program's window that had the focus last
  bool activated_ = false;
};

}  // namespace quenvar
