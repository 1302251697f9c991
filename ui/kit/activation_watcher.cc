#include "ui/kit/activation_watcher.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace quenvar {

namespace {

QWidget* WidgetOf(const QWindow* window) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() == window) return widget;
  }
  return nullptr;
}

bool HandsOverActivation(const QWidget* previous) {
  return previous && previous->windowType() == Qt::Window &&
         previous->windowModality() == Qt::NonModal;
}

}  // namespace

ActivationWatcher::ActivationWatcher(QWidget* form, std::function<void()> on_activate)
    : QObject(form), form_(form), on_activate_(std::move(on_activate)) {
  connect(qApp, &QGuiApplication::focusWindowChanged, this,
          &ActivationWatcher::FocusWindowChanged);
}

void ActivationWatcher::FocusWindowChanged(QWindow* focus) {
  if (!focus) return;  // another program has the focus; ours keep their order
  QWidget* widget = WidgetOf(focus);
  if (widget != form_) {
    last_focus_ = widget;
    return;
  }
  const bool activated = !activated_ || (last_focus_ != form_ && HandsOverActivation(last_focus_));
  activated_ = true;
  last_focus_ = form_;
  // The handler may pump and show boxes: run it after the focus change is done.
  if (activated) QMetaObject::invokeMethod(this, on_activate_, Qt::QueuedConnection);
}

}  // namespace quenvar
