/*
 * Polls every 10 ms for a visible modal widget, records what it shows and hands it to the answer
 * callback.
 */
#include "ui/testing/modal_watcher.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace quenvar {

ModalWatcher::ModalWatcher(Answer answer) : answer_(std::move(answer)), timer_(new QTimer(this)) {
  connect(timer_, &QTimer::timeout, this, &ModalWatcher::Look);
  timer_->start(10);
}

void ModalWatcher::ClickOk(QWidget* modal) {
  auto* box = qobject_cast<QMessageBox*>(modal);
  QVERIFY(box);
  QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}

void ModalWatcher::Look() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || modal == current_ || !modal->isVisible()) return;
  // Remembering the widget keeps later ticks from answering it again while it stays open.
  current_ = modal;
  // An icon of -1 stands for a modal that is not a message box.
  Seen seen{modal->windowTitle(), QString(), -1};
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    seen.text = box->text();
    seen.icon = box->icon();
  }
  seen_.append(seen);
  answer_(modal);
}

}  // namespace quenvar
