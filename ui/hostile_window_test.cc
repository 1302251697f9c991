// The window program with files and input no one would hand it: a missing
// word file together with a settings file that cannot be read, and a paste
// of 100,000 lines. It never crashes, shows the error box where one is due
// and nowhere else, and every run completes.
#include <unistd.h>

#include <QtTest>
#include <QtWidgets>

#include "engine/weight_set.h"
#include "ui/main_window.h"
#include "ui/platform/application.h"
#include "ui/platform/bit_button.h"
#include "ui/platform/memo.h"
#include "ui/platform/status_pane.h"
#include "ui/testing/modal_watcher.h"
#include "ui/testing/work_folder.h"

namespace quenvar {

class HostileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(QStringLiteral("Quenvar Demo")); }
  void init();
  void cleanup();

  void unreadableSettingsReadAsDefaults_data();
  void unreadableSettingsReadAsDefaults();
  void hundredThousandPastedLinesAllComeThrough();

 private:
  void OpenWindow();
  void Recognize() { QTest::mouseClick(window_->RzBitBtn1, Qt::LeftButton); }

  std::unique_ptr<WorkFolder> folder_;
  QString settings_path_;
  std::unique_ptr<TForm1> window_;
};

void HostileWindowTest::init() {
  Weights = {};
  folder_ = std::make_unique<WorkFolder>();
  folder_->Write(QStringLiteral("QuenvarWrds.txt"), "Hello\nhelp\nworld\n");
  settings_path_ = folder_->Path(QStringLiteral("QuenvarDemo.INI"));
}

void HostileWindowTest::cleanup() {
  window_.reset();
  folder_.reset();
  Weights = {};
}

void HostileWindowTest::OpenWindow() {
  window_ = std::make_unique<TForm1>(settings_path_.toStdString());
  window_->show();
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  QCoreApplication::processEvents();  // the activation handler waits in the queue
}

void HostileWindowTest::unreadableSettingsReadAsDefaults_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("writable");
  QTest::newRow("garbage bytes") << "garbage" << true;
  QTest::newRow("a link to itself") << "loop" << false;  // fails for root as well
  QTest::newRow("no permission") << "no permission" << false;
}

void HostileWindowTest::unreadableSettingsReadAsDefaults() {
  QFETCH(QString, kind);
  QFETCH(bool, writable);
  QByteArray garbage;
  for (int i = 0; i < 70000; ++i) garbage += char(i * 131 % 256);
  if (kind == "garbage") {
    folder_->Write("QuenvarDemo.INI", garbage);
  } else if (kind == "loop") {
    QVERIFY(QFile::link(settings_path_, settings_path_));
  } else {
    if (::geteuid() == 0) QSKIP("root reads and writes files without permission");
    folder_->Write("QuenvarDemo.INI", "[Weights]\nRightLength=1\n");
    QVERIFY(QFile::setPermissions(settings_path_, {}));
  }
  // Without a word file as well: its error box is the only one at start.
  QFile::remove(folder_->Path("QuenvarWrds.txt"));
  ModalWatcher watcher(&ModalWatcher::ClickOk);
  OpenWindow();
  QCOMPARE(watcher.seen().size(), 1);
  QCOMPARE(watcher.seen()[0].text, QString("Cannot open file QuenvarWrds.txt."));
  QCOMPARE(Weights, WeightSet{});

  window_->memoInput->setPlainText("the cat sat.");
  Recognize();
  QCOMPARE(window_->memoOutput->LineCount(), 1);
  QCOMPARE(window_->memoOutput->Line(0), QString("THE CAT SAT"));

  window_->close();
  QVERIFY(!window_->isVisible());
  if (writable) {
    QCOMPARE(watcher.seen().size(), 1);
    QVERIFY(folder_->Read("QuenvarDemo.INI").startsWith(garbage));
  } else {
    QCOMPARE(watcher.seen().size(), 2);
    QCOMPARE(watcher.seen()[1].title, QString("Quenvar Demo"));
    QCOMPARE(watcher.seen()[1].text, "Unable to write to " + settings_path_ + ".");
  }
}

void HostileWindowTest::hundredThousandPastedLinesAllComeThrough() {
  OpenWindow();
  QString input;
  for (int i = 0; i < 100000; ++i) input += i % 1000 == 0 ? "helo \x01 wrld\n" : "hello world\n";
  QApplication::clipboard()->setText(input);
  window_->memoInput->setFocus();
  QTest::keyClick(window_->memoInput, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(window_->memoInput->LineCount(), 100000);

  Recognize();
  const Memo* output = window_->memoOutput;
  QCOMPARE(output->LineCount(), 100000);
  for (int i = 0; i < 100000; i += 1000) {
    QCOMPARE(output->Line(i), QString("Hello WRLD"));
    QCOMPARE(output->Line(i + 1), QString("Hello world"));
  }
  QVERIFY2(QRegularExpression("^\\d+:\\d+:\\d+:\\d+$")
               .match(window_->RzStatusPane1->Caption())
               .hasMatch(),
           qPrintable(window_->RzStatusPane1->Caption()));
}

}  // namespace quenvar

QTEST_MAIN(quenvar::HostileWindowTest)
#include "hostile_window_test.moc"
