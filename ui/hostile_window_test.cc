// The window program with files and input no one would hand it: a missing
// word file together with a settings file that cannot be read, and a paste
// of 100,000 lines. It never crashes, shows the error box where one is due
// and nowhere else, and every run completes.
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>
#include <QtWidgets>

#include "engine/weight_set.h"
#include "testing/window/modal_watcher.h"
#include "testing/window/window_fixture.h"
#include "ui/main_window.h"
#include "ui/kit/application.h"
#include "ui/kit/bit_button.h"
#include "ui/kit/memo.h"
#include "ui/kit/status_pane.h"

namespace quenvar {

using test_support::ModalWatcher;

// Drives the window program through bad start-up files and a huge paste, checking its error boxes,
// its output and what closing does to the settings file. Qt Test calls init before and cleanup
// after every test function and data row, so each run works on a fixture of its own. A test puts
// its files into the fixture's folder first and only then calls OpenWindow, because the start-up
// reads them. The _data slot supplies the rows that the slot of the same name fetches.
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
  void Recognize() { fixture_->Recognize(); }

  TForm1* window() const { return fixture_->window(); }

  std::unique_ptr<test_support::WindowFixture> fixture_;
};

void HostileWindowTest::init() { fixture_ = std::make_unique<test_support::WindowFixture>(); }

void HostileWindowTest::cleanup() { fixture_.reset(); }

void HostileWindowTest::OpenWindow() { fixture_->Open(); }

void HostileWindowTest::unreadableSettingsReadAsDefaults_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<bool>("writable");
  QTest::newRow("garbage bytes") << "garbage" << true;
  QTest::newRow("a link to itself") << "loop" << false;  // fails for root as well
  QTest::newRow("no permission") << "no permission" << false;
  QTest::newRow("a named pipe") << "pipe" << false;  // opened blocking, start-up waited for a writer
}

void HostileWindowTest::unreadableSettingsReadAsDefaults() {
  QFETCH(QString, kind);
  QFETCH(bool, writable);
  QByteArray garbage;
  // 131 is odd, so any 256 bytes in a row hold every byte value once, zero included: 0, 131, 6
  // (262 - 256), 137 and so on.
  for (int i = 0; i < 70000; ++i) garbage += char(i * 131 % 256);
  if (kind == "garbage") {
    fixture_->folder().Write("QuenvarDemo.INI", garbage);
  } else if (kind == "loop") {
    QVERIFY(QFile::link(fixture_->settings_path, fixture_->settings_path));
  } else if (kind == "pipe") {
    QCOMPARE(::mkfifo(QFile::encodeName(fixture_->settings_path).constData(), 0600), 0);
  } else {
    if (::geteuid() == 0) QSKIP("root reads and writes files without permission");
    // A well-formed entry that differs from the default, so the comparison with WeightSet{} would
    // fail if it were read.
    fixture_->folder().Write("QuenvarDemo.INI", "[Weights]\nRightLength=1\n");
    QVERIFY(QFile::setPermissions(fixture_->settings_path, {}));
  }
  // Without a word file as well: its error box is the only one at start.
  QFile::remove(fixture_->folder().Path("QuenvarWrds.txt"));
  // Must exist before the window opens: the box comes up during the start and waits for a click.
  ModalWatcher watcher(&ModalWatcher::ClickOk);
  OpenWindow();
  QCOMPARE(watcher.seen().size(), 1);
  QCOMPARE(watcher.seen()[0].text, QString("Cannot open file QuenvarWrds.txt."));
  QCOMPARE(Weights, WeightSet{});

  window()->memoInput->setPlainText("the cat sat.");
  Recognize();
  QCOMPARE(window()->memoOutput->LineCount(), 1);
  // With no words loaded nothing matches, so each word comes back in capitals.
  QCOMPARE(window()->memoOutput->Line(0), QString("THE CAT SAT"));

  window()->close();
  QVERIFY(!window()->isVisible());
  if (writable) {
    QCOMPARE(watcher.seen().size(), 1);
    // Whatever closing writes may only follow the bytes that were there.
    QVERIFY(fixture_->folder().Read("QuenvarDemo.INI").startsWith(garbage));
  } else {
    QCOMPARE(watcher.seen().size(), 2);
    QCOMPARE(watcher.seen()[1].title, QString("Quenvar Demo"));
    QCOMPARE(watcher.seen()[1].text, "Unable to write to " + fixture_->settings_path + ".");
  }
}

void HostileWindowTest::hundredThousandPastedLinesAllComeThrough() {
  OpenWindow();
  QString input;
  for (int i = 0; i < 100000; ++i) input += i % 1000 == 0 ? "helo \x01 wrld\n" : "hello world\n";
  // Goes through the clipboard and Ctrl+V to exercise the memo's own paste handling, which
  // setPlainText would bypass.
  QApplication::clipboard()->setText(input);
  window()->memoInput->setFocus();
  QTest::keyClick(window()->memoInput, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(window()->memoInput->LineCount(), 100000);

  Recognize();
  const Memo* output = window()->memoOutput;
  QCOMPARE(output->LineCount(), 100000);
  // The same stride as the input, so each odd line and its plain neighbour are checked in place.
  for (int i = 0; i < 100000; i += 1000) {
    QCOMPARE(output->Line(i), QString("Hello WRLD"));
    QCOMPARE(output->Line(i + 1), QString("Hello world"));
  }
  // The time taken varies, so only its shape is checked.
  QVERIFY2(QRegularExpression("^\\d+:\\d+:\\d+:\\d+$")
               .match(window()->RzStatusPane1->Caption())
               .hasMatch(),
           qPrintable(window()->RzStatusPane1->Caption()));
}

}  // namespace quenvar

QTEST_MAIN(quenvar::HostileWindowTest)
#include "hostile_window_test.moc"
