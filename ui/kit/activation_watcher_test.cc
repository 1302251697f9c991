#include "ui/kit/activation_watcher.h"

#include <QtTest>
#include <QtWidgets>

namespace quenvar {

class ActivationWatcherTest : public QObject {
  Q_OBJECT

 private slots:
  void countsFirstFocusAndFocusFromAnotherPlainWindowOnly();
};

namespace {

void Activate(QWidget* window) {
  window->activateWindow();
  QTRY_VERIFY(window->isActiveWindow());
}

}  // namespace

void ActivationWatcherTest::countsFirstFocusAndFocusFromAnotherPlainWindowOnly() {
  QWidget form;
  int activations = 0;
  new ActivationWatcher(&form, [&] { ++activations; });
  form.show();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTRY_COMPARE(activations, 1);

  // A modal dialog giving the focus back is no activation.
  QDialog dialog(&form);
  QTimer::singleShot(0, &dialog, &QDialog::accept);
  dialog.exec();
  Activate(&form);
  QTest::qWait(20);
  QCOMPARE(activations, 1);

  // Another plain window of the program handing the focus over is one.
  QWidget other;
  other.show();
  Activate(&other);
  Activate(&form);
  QTRY_COMPARE(activations, 2);
}

}  // namespace quenvar

QTEST_MAIN(quenvar::ActivationWatcherTest)
#include "activation_watcher_test.moc"
