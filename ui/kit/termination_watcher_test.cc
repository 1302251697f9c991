#include "ui/kit/termination_watcher.h"

#include <signal.h>

#include <QtTest>
#include <QtWidgets>

namespace quenvar {

class TerminationWatcherTest : public QObject {
  Q_OBJECT

 private slots:
  void termAndHupCallBackOnTheEventLoopAndTheOldHandlingReturns();
  void aSignalIgnoredBeforehandStaysIgnored();
  void closeAndEndClosesTheMainWindowAndEndsAnOpenDialogUnclosed();
};

namespace {

volatile sig_atomic_t old_handler_calls = 0;
void OldHandler(int) { old_handler_calls = old_handler_calls + 1; }

/// Counts the close requests it gets, and accepts them.
class CountingWindow : public QWidget {
 public:
  int close_requests = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++close_requests;
    event->accept();
  }
};

/// Counts the times it was finished, as OK, Cancel or a close would.
class CountingDialog : public QDialog {
 public:
  using QDialog::QDialog;
  int done_calls = 0;

  void done(int result) override {
    ++done_calls;
    QDialog::done(result);
  }
};

}  // namespace

void TerminationWatcherTest::termAndHupCallBackOnTheEventLoopAndTheOldHandlingReturns() {
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    ::signal(signal_number, OldHandler);
    old_handler_calls = 0;
    int calls = 0;
    {
      TerminationWatcher watcher([&] { ++calls; });
      ::raise(signal_number);
      QCOMPARE(calls, 0);  // not inside the signal handler
      QTRY_COMPARE(calls, 1);
      ::raise(signal_number);
      ::raise(signal_number);
      QTRY_VERIFY(calls >= 2);
      QCOMPARE(old_handler_calls, 0);
    }
    ::raise(signal_number);
    QCOMPARE(old_handler_calls, 1);
    ::signal(signal_number, SIG_DFL);
  }
}

// `nohup` and shells start a program with SIGHUP ignored so that it
// outlives the terminal; a program that catches it anyway ends with it.
void TerminationWatcherTest::aSignalIgnoredBeforehandStaysIgnored() {
  for (const int ignored : {SIGTERM, SIGHUP}) {
    const int other = ignored == SIGTERM ? SIGHUP : SIGTERM;
    ::signal(ignored, SIG_IGN);
    int calls = 0;
    {
      TerminationWatcher watcher([&] { ++calls; });
      struct sigaction now {};
      ::sigaction(ignored, nullptr, &now);
      QVERIFY(now.sa_handler == SIG_IGN);
      ::raise(ignored);
      QTest::qWait(50);
      QCOMPARE(calls, 0);
      ::raise(other);  // still caught
      QTRY_COMPARE(calls, 1);
    }
    struct sigaction after {};
    ::sigaction(ignored, nullptr, &after);
    QVERIFY(after.sa_handler == SIG_IGN);
    ::signal(ignored, SIG_DFL);
  }
}

void TerminationWatcherTest::closeAndEndClosesTheMainWindowAndEndsAnOpenDialogUnclosed() {
  CountingWindow window;
  window.show();
  CountingDialog dialog(&window);
  bool dialog_returned = false;
  TerminationWatcher watcher([&] { CloseAndEnd(&window); });
  QTimer::singleShot(0, &dialog, [&] {
    QTimer::singleShot(50, [] { ::raise(SIGTERM); });
    dialog.exec();
    dialog_returned = true;
  });
  // Should the end not reach both loops, this ends them so the test fails.
  bool rescued = false;
  QTimer::singleShot(30000, &window, [&] {
    rescued = true;
    dialog.reject();
    QTimer::singleShot(0, [] { QApplication::exit(); });
  });
  QApplication::exec();
  QVERIFY(!rescued);
  QVERIFY(dialog_returned);
  QCOMPARE(window.close_requests, 1);
  QVERIFY(!window.isVisible());
  QCOMPARE(dialog.done_calls, 0);  // its close handling would store its edits
}

}  // namespace quenvar

QTEST_MAIN(quenvar::TerminationWatcherTest)
#include "termination_watcher_test.moc"
