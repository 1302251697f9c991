#include "testing/window/modal_watcher.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

namespace quenvar::test_support {

namespace {

/// The text of `box` as it reads on the screen: markup that the box takes
/// as rich text shows as what it renders to.
QString ShownText(const QMessageBox& box) {
  const bool rich = box.textFormat() == Qt::RichText ||
                    (box.textFormat() == Qt::AutoText && Qt::mightBeRichText(box.text()));
  if (!rich) return box.text();
  QTextDocument rendered;
  rendered.setHtml(box.text());
  return rendered.toPlainText();
}

}  // namespace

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
  current_ = modal;
  Seen seen{modal->windowTitle(), QString(), -1};
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    seen.text = ShownText(*box);
    seen.icon = box->icon();
  }
  seen_.append(seen);
  answer_(modal);
}

}  // namespace quenvar::test_support
