#include "ui/main_window.h"

#include <unistd.h>

#include <cstdio>

#include <QtTest>
#include <QtWidgets>

#include "engine/weight_set.h"
#include "testing/window/modal_watcher.h"
#include "testing/window/window_fixture.h"
#include "ui/kit/application.h"
#include "ui/kit/bit_button.h"
#include "ui/kit/memo.h"
#include "ui/kit/status_pane.h"
#include "ui/weights_dialog.h"

namespace quenvar {

using test_support::ModalWatcher;

namespace {

const QString kLoading = QStringLiteral("Loading From File...");
const QString kRecognizing = QStringLiteral("Recognizing...");

/// The captions the status pane showed, noted whenever it was painted.
class PaintedCaptions : public QObject {
 public:
  explicit PaintedCaptions(StatusPane* pane) : QObject(pane), pane_(pane) {
    pane->installEventFilter(this);
  }

  QStringList captions;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint &&
        (captions.isEmpty() || captions.last() != pane_->Caption())) {
      captions << pane_->Caption();
    }
    return false;
  }

 private:
  StatusPane* pane_;
};

/// The lines of a box's text; an empty last line after a final break is none.
QStringList Lines(QString text) {
  text.remove(QLatin1Char('\r'));
  QStringList lines = text.split(QLatin1Char('\n'));
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

/// Runs `action` from the event loop once the box has its first line.
void AfterFirstLine(Memo* box, std::function<void()> action) {
  auto fired = std::make_shared<bool>(false);
  QObject::connect(box->document(), &QTextDocument::contentsChanged, box, [=] {
    if (*fired || box->LineCount() == 0) return;
    *fired = true;
    QTimer::singleShot(0, box, action);
  });
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void opensWithItsLayoutAndFocus();
  void tabVisitsTheControlsInOrder();
  void showsLoadingWhileTheWordFileLoads();
  void recognizesEveryInputLine_data();
  void recognizesEveryInputLine();
  void runShowsProgressThenTheElapsedTime();
  void longPastedLineComesThroughWhole();
  void oneOutputLineForEachInputLineWhateverTheWordsHold();
  void linesEditedDuringARunArePickedUp();
  void aPressDuringARunStartsANestedRun();
  void missingWordFileIsReportedOnceAndNeverRetried();
  void weightsDialogsAreNewEachTimeAndTakeEffect();
  void everyCloseWritesTheWeights_data();
  void everyCloseWritesTheWeights();
  void settingsAreReadAndWrittenBackAsDecimal();
  void theUsersOwnFileElseTheStartingFileGivesTheWeights_data();
  void theUsersOwnFileElseTheStartingFileGivesTheWeights();
  void theSessionsEndWritesTheWeights_data();
  void theSessionsEndWritesTheWeights();
  void aSaveStateRequestWritesNothing();
  void theWayOutWritesNothingAfterACloseRequest();
  void aFailedWriteAtLogoffIsReportedOnceWithoutABox_data();
  void aFailedWriteAtLogoffIsReportedOnceWithoutABox();
  void aLaterFailureWithOtherWeightsIsReportedAgain();
  void unwritableSettingsAreReportedAndTheWindowCloses_data();
  void unwritableSettingsAreReportedAndTheWindowCloses();

 private:
  void OpenWindow();
  void Paste(const QString& text);
  void Recognize();
  void SetRightLengthInTheDialog(const QString& text);
  QStringList OutputLines() const { return Lines(window()->memoOutput->toPlainText()); }
  QString Status() const { return window()->RzStatusPane1->Caption(); }

  TForm1* window() const { return fixture_->window(); }

  std::unique_ptr<test_support::WindowFixture> fixture_;
  PaintedCaptions* painted_ = nullptr;
};

void MainWindowTest::initTestCase() { SetApplicationTitle(QStringLiteral("Quenvar Demo")); }

void MainWindowTest::init() { fixture_ = std::make_unique<test_support::WindowFixture>(); }

void MainWindowTest::cleanup() { fixture_.reset(); }

// Shows the window and lets its first activation load the words.
void MainWindowTest::OpenWindow() {
  fixture_->Open([this](TForm1& window) { painted_ = new PaintedCaptions(window.RzStatusPane1); });
}

void MainWindowTest::Paste(const QString& text) {
  QApplication::clipboard()->setText(text);
  window()->memoInput->setFocus();
  QTest::keyClick(window()->memoInput, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window()->memoInput, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(window()->memoInput->toPlainText(), QString(text).replace("\r\n", "\n"));
}

void MainWindowTest::Recognize() { fixture_->Recognize(); }

void MainWindowTest::SetRightLengthInTheDialog(const QString& text) {
  ModalWatcher watcher([&](QWidget* modal) {
    auto* dialog = qobject_cast<TForm2*>(modal);
    QVERIFY(dialog);
    dialog->Edit3->setText(text);
    QTest::mouseClick(dialog->RzBitBtn1, Qt::LeftButton);
  });
  QTest::mouseClick(window()->RzBitBtn3, Qt::LeftButton);
}

namespace {

/// Asks the program for its data as the session manager does when the user
/// logs off, or for its state as at a checkpoint, or ends its event loop
/// without asking any window to close.
void EndTheSession(const QString& how) {
  auto* manager = qApp->findChild<QSessionManager*>();
  QVERIFY(manager);
  if (how == "commit data") {
    emit qApp->commitDataRequest(*manager);
  } else if (how == "save state") {
    emit qApp->saveStateRequest(*manager);
  } else {
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
  }
}

/// What the program writes to standard error while it lives.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : saved_(::dup(STDERR_FILENO)) {
    QVERIFY(file_.open());
    std::fflush(stderr);
    ::dup2(file_.handle(), STDERR_FILENO);
  }
  ~StandardErrorCapture() { Restore(); }

  QString Text() {
    Restore();
    file_.seek(0);
    return QString::fromUtf8(file_.readAll());
  }

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }

  QTemporaryFile file_;
  int saved_;
};

}  // namespace

void MainWindowTest::opensWithItsLayoutAndFocus() {
  OpenWindow();
  QCOMPARE(window()->windowTitle(), QString("Quenvar Demo"));
  QCOMPARE(window()->size(), QSize(437, 391));
  QCOMPARE(window()->minimumSize(), window()->maximumSize());
  const Qt::WindowFlags flags = window()->windowFlags();
  QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  QVERIFY(flags & Qt::WindowCloseButtonHint);

  const struct {
    const char* name;
    QRect place;
  } controls[] = {
      {"memoInput", {4, 4, 429, 145}},    {"RzBitBtn1", {4, 160, 97, 25}},
      {"RzBitBtn2", {356, 160, 75, 25}},  {"memoOutput", {4, 196, 429, 153}},
      {"RzBitBtn3", {176, 160, 81, 25}},  {"RzStatusPane1", {0, 357, 437, 34}},
  };
  for (const auto& control : controls) {
    const auto* widget = window()->findChild<QWidget*>(control.name);
    QVERIFY2(widget, control.name);
    QCOMPARE(widget->geometry(), control.place);
  }
  QCOMPARE(window()->RzBitBtn1->text(), QString("Recognize"));
  QCOMPARE(window()->RzBitBtn2->text(), QString("&Close"));
  QCOMPARE(window()->RzBitBtn3->text(), QString("Weights"));
  QVERIFY(!window()->windowIcon().isNull());
  QVERIFY(!window()->RzBitBtn1->icon().isNull());
  QVERIFY(window()->memoOutput->isReadOnly());
  QVERIFY(!window()->memoInput->isReadOnly());

  const StatusPane* pane = window()->RzStatusPane1;
  QCOMPARE(pane->focusPolicy(), Qt::NoFocus);
  QVERIFY(pane->font().bold());
  QCOMPARE(pane->font().pixelSize(), 13);
  QCOMPARE(pane->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
  QCOMPARE(Status(), QString());
  QCOMPARE(QApplication::focusWidget(), window()->memoInput);
}

void MainWindowTest::tabVisitsTheControlsInOrder() {
  OpenWindow();
  QStringList visited;
  for (int i = 0; i < 5; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(visited, QStringList({"RzBitBtn1", "RzBitBtn2", "memoOutput", "RzBitBtn3", "memoInput"}));
}

void MainWindowTest::showsLoadingWhileTheWordFileLoads() {
  OpenWindow();
  const QStringList& painted = painted_->captions;
  QCOMPARE(painted.mid(painted.indexOf(kLoading)), QStringList({kLoading, ""}));
  Paste("helo");
  Recognize();
  QCOMPARE(OutputLines(), QStringList{"Hello"});
}

void MainWindowTest::recognizesEveryInputLine_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QStringList>("output");
  QTest::newRow("line table") << "helo, WORLD! 42 help-me\nhelo,wrld!\ndon't\n42 !!"
                              << QStringList{"Hello world help ME", "Hello WRLD", "DON T", ""};
  QTest::newRow("blank lines keep their place, a final break adds none")
      << "\nhelo\n\n42 !!\n" << QStringList{"", "Hello", "", ""};
  QTest::newRow("CR LF breaks") << "helo\r\nwrld\r\n" << QStringList{"Hello", "WRLD"};
  QTest::newRow("empty input") << "" << QStringList{};
}

void MainWindowTest::recognizesEveryInputLine() {
  QFETCH(QString, input);
  QFETCH(QStringList, output);
  OpenWindow();
  Paste(input);
  Recognize();
  QCOMPARE(OutputLines(), output);
  Recognize();  // a second run replaces the output instead of adding to it
  QCOMPARE(OutputLines(), output);
}

void MainWindowTest::runShowsProgressThenTheElapsedTime() {
  OpenWindow();
  Paste("helo\nwrld\n");
  painted_->captions.clear();
  window()->RzBitBtn1->setFocus();
  QTest::keyClick(window()->RzBitBtn1, Qt::Key_Space);
  QCOMPARE(painted_->captions.value(0), kRecognizing);
  QVERIFY2(QRegularExpression("^\\d+:\\d+:\\d+:\\d+$").match(Status()).hasMatch(), qPrintable(Status()));
  QCOMPARE(OutputLines(), QStringList({"Hello", "WRLD"}));
}

void MainWindowTest::longPastedLineComesThroughWhole() {
  OpenWindow();
  Paste(QString("helo ").repeated(2000));  // 10,000 characters
  Recognize();
  QCOMPARE(OutputLines(), QStringList{QStringList(2000, "Hello").join(' ')});
}

// A UTF-8 word file may hold characters that a text box takes as breaks;
// each shows as U+FFFD so that every result stays on its own line.
void MainWindowTest::oneOutputLineForEachInputLineWhateverTheWordsHold() {
  fixture_->folder().Write("QuenvarWrds.txt",
                 "he\u2029llo\nwo\uFDD0rld\nca\uFDD1t\nli\u2028ne\n");
  Weights.MinLengthRatio = 0;  // the odd characters count towards an entry's length
  OpenWindow();
  Paste("hello world\ncat\nline");
  Recognize();
  const QString odd(QChar::ReplacementCharacter);
  QCOMPARE(OutputLines(), QStringList({"he" + odd + "llo wo" + odd + "rld", "ca" + odd + "t",
                                       "li" + odd + "ne"}));
  QCOMPARE(window()->memoOutput->LineCount(), 3);
}

void MainWindowTest::linesEditedDuringARunArePickedUp() {
  OpenWindow();
  Paste("helo\nhelo\nhelo");
  // The third line changes while the run pumps after its first line; the
  // added fourth line is beyond the count taken at the start.
  AfterFirstLine(window()->memoOutput, [this] {
    window()->memoInput->setPlainText("helo\nhelo\nwrld\nhelo");
  });
  Recognize();
  QCOMPARE(OutputLines(), QStringList({"Hello", "Hello", "WRLD"}));
}

void MainWindowTest::aPressDuringARunStartsANestedRun() {
  OpenWindow();
  Paste("helo\nwrld");
  AfterFirstLine(window()->memoOutput, [this] { Recognize(); });
  Recognize();
  // The nested run clears the box and does both lines; then the outer run
  // goes on with its second line.
  QCOMPARE(OutputLines(), QStringList({"Hello", "WRLD", "WRLD"}));
}

void MainWindowTest::missingWordFileIsReportedOnceAndNeverRetried() {
  QFile::remove(fixture_->folder().Path("QuenvarWrds.txt"));
  ModalWatcher watcher([](QWidget* modal) {
    if (auto* dialog = qobject_cast<TForm2*>(modal)) {
      QTest::mouseClick(dialog->RzBitBtn1, Qt::LeftButton);
    } else {
      ModalWatcher::ClickOk(modal);
    }
  });
  OpenWindow();
  QCOMPARE(watcher.seen().size(), 1);
  QCOMPARE(watcher.seen()[0].title, QString("Quenvar Demo"));
  QCOMPARE(watcher.seen()[0].text, QString("Cannot open file QuenvarWrds.txt."));
  QCOMPARE(watcher.seen()[0].icon, int(QMessageBox::Critical));
  QCOMPARE(Status(), kLoading);

  Paste("the cat sat.");
  Recognize();
  QCOMPARE(OutputLines(), QStringList{"THE CAT SAT"});

  // Even with the file now in place, the focus coming back from the error
  // box or the dialog loads nothing. The offscreen platform does not hand
  // the focus back by itself, so the test does what a window manager would.
  fixture_->folder().Write("QuenvarWrds.txt", "Hello\n");
  window()->activateWindow();
  QTest::mouseClick(window()->RzBitBtn3, Qt::LeftButton);
  window()->activateWindow();
  QTRY_VERIFY(window()->isActiveWindow());
  QTest::qWait(50);
  QCOMPARE(watcher.seen().size(), 2);
  QCOMPARE(watcher.seen()[1].title, QString("Configure Weights"));
  Paste("helo");
  Recognize();
  QCOMPARE(OutputLines(), QStringList{"HELO"});
}

void MainWindowTest::weightsDialogsAreNewEachTimeAndTakeEffect() {
  OpenWindow();
  QStringList shown_minimum_scores;
  ModalWatcher watcher([&](QWidget* modal) {
    auto* dialog = qobject_cast<TForm2*>(modal);
    QVERIFY(dialog);
    shown_minimum_scores << dialog->Edit6->text();
    QTest::keyClick(dialog->Edit6, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->Edit6, "1000");
    QTest::mouseClick(dialog->RzBitBtn2, Qt::LeftButton);  // Cancel stores too
  });
  for (int i = 0; i < 3; ++i) QTest::mouseClick(window()->RzBitBtn3, Qt::LeftButton);

  QCOMPARE(shown_minimum_scores, QStringList({"35", "1000", "1000"}));
  const QList<TForm2*> dialogs = window()->findChildren<TForm2*>(Qt::FindDirectChildrenOnly);
  QCOMPARE(dialogs.size(), 3);
  for (const TForm2* dialog : dialogs) QVERIFY(dialog->isHidden());
  QCOMPARE(Form2, dialogs.last());

  // No candidate reaches a minimum score of 1000.
  Paste("helo");
  Recognize();
  QCOMPARE(OutputLines(), QStringList{"HELO"});
}

void MainWindowTest::everyCloseWritesTheWeights_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Close button") << "click";
  QTest::newRow("Alt+C") << "Alt+C";
  QTest::newRow("close box") << "close box";
}

void MainWindowTest::everyCloseWritesTheWeights() {
  QFETCH(QString, how);
  OpenWindow();
  if (how == "click") {
    QTest::mouseClick(window()->RzBitBtn2, Qt::LeftButton);
  } else if (how == "Alt+C") {
    QTest::keyClick(window(), Qt::Key_C, Qt::AltModifier);
  } else {
    window()->close();
  }
  QTRY_VERIFY(!window()->isVisible());
  QCOMPARE(Lines(fixture_->folder().Read("QuenvarDemo.INI")),
           QStringList({"[Weights]", "RightFirstLet=25", "RightLastLet=25", "RightLength=10",
                        "RightLetter=5", "RightLetPos=5", "MinimumScore=35", "WrongLetter=500",
                        "NotRightLetter=5", "NotRightFirstLet=25", "NotRightLastLet=25",
                        "MinLengthRatio=80"}));
}

void MainWindowTest::settingsAreReadAndWrittenBackAsDecimal() {
  fixture_->folder().Write("QuenvarDemo.INI",
                 "[Ranking]\nScoreGap=3\n[Weights]\nRightLength=$1F\nMinimumScore=ten\n"
                 "WrongLetter=-7\nMinLengthRatio=0x10\n");
  OpenWindow();
  QCOMPARE(Weights.RightLength, 31);
  QCOMPARE(Weights.MinimumScore, 35);
  QCOMPARE(Weights.WrongLetter, -7);
  QCOMPARE(Weights.MinLengthRatio, 16);

  window()->close();
  QStringList lines = Lines(fixture_->folder().Read("QuenvarDemo.INI"));
  lines.removeAll(QString());
  for (const char* line : {"[Ranking]", "ScoreGap=3", "[Weights]", "RightFirstLet=25", "RightLength=31",
                           "MinimumScore=35", "WrongLetter=-7", "MinLengthRatio=16"}) {
    QVERIFY2(lines.contains(line), line);
  }
  QCOMPARE(lines.size(), 14);
}

// An installed program's folder cannot be written, so each user's weights
// live elsewhere; a file an administrator put beside the program is where
// a user starts, until the user's own file exists.
void MainWindowTest::theUsersOwnFileElseTheStartingFileGivesTheWeights_data() {
  QTest::addColumn<QByteArray>("users_file");  // empty: none
  QTest::addColumn<int>("right_length");
  QTest::newRow("no file of the user's") << QByteArray() << 7;
  QTest::newRow("the user's own file") << QByteArray("[Weights]\nRightLength=3\n") << 3;
  QTest::newRow("the user's file without the weight") << QByteArray("[Weights]\n") << 10;
}

void MainWindowTest::theUsersOwnFileElseTheStartingFileGivesTheWeights() {
  QFETCH(QByteArray, users_file);
  QFETCH(int, right_length);
  const QByteArray beside = "[Weights]\nRightLength=7\nMinimumScore=40\n";
  fixture_->folder().Write("beside.INI", beside);
  QVERIFY(QDir(fixture_->folder().Path(".")).mkdir("user"));
  if (!users_file.isEmpty()) fixture_->folder().Write("user/QuenvarDemo.INI", users_file);
  fixture_->settings_path = fixture_->folder().Path("user/QuenvarDemo.INI");
  fixture_->starting_path = fixture_->folder().Path("beside.INI");
  OpenWindow();
  QCOMPARE(Weights.RightLength, right_length);
  QCOMPARE(Weights.MinimumScore, users_file.isEmpty() ? 40 : 35);

  window()->close();
  QVERIFY(Lines(fixture_->folder().Read("user/QuenvarDemo.INI"))
              .contains("RightLength=" + QString::number(right_length)));
  QCOMPARE(fixture_->folder().Read("beside.INI"), beside);
}

// Nothing closes the window when the session ends, so the weights edited
// in the dialog would be lost at logoff.
void MainWindowTest::theSessionsEndWritesTheWeights_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<bool>("window_stays");
  QTest::newRow("asked for its data") << "commit data" << true;
  QTest::newRow("ended without a close request") << "exit" << false;
}

void MainWindowTest::theSessionsEndWritesTheWeights() {
  QFETCH(QString, how);
  OpenWindow();
  SetRightLengthInTheDialog("7");
  EndTheSession(how);
  QVERIFY(Lines(fixture_->folder().Read("QuenvarDemo.INI")).contains("RightLength=7"));
  QFETCH(bool, window_stays);
  if (window_stays) QVERIFY(window()->isVisible());
}

// Session managers ask for the state right after the program registers and
// at every checkpoint: the file must not appear or change while it runs.
void MainWindowTest::aSaveStateRequestWritesNothing() {
  OpenWindow();
  SetRightLengthInTheDialog("7");
  EndTheSession("save state");
  QVERIFY(!QFileInfo::exists(fixture_->settings_path));
  fixture_->folder().Write("QuenvarDemo.INI", "[Weights]\nRightLength=1\n");
  EndTheSession("save state");
  QCOMPARE(fixture_->folder().Read("QuenvarDemo.INI"), QByteArray("[Weights]\nRightLength=1\n"));
}

void MainWindowTest::theWayOutWritesNothingAfterACloseRequest() {
  OpenWindow();
  window()->close();
  fixture_->folder().Write("QuenvarDemo.INI", "[Weights]\nRightLength=1\n");
  EndTheSession("exit");
  QCOMPARE(fixture_->folder().Read("QuenvarDemo.INI"), QByteArray("[Weights]\nRightLength=1\n"));
}

// Logging off asks for the program's data and then closes the window or
// ends the program: one failure to write, one report. It goes to standard
// error, which the session keeps, since a box would hold up the end of the
// session.
void MainWindowTest::aFailedWriteAtLogoffIsReportedOnceWithoutABox_data() {
  QTest::addColumn<QString>("then");
  QTest::newRow("then closed") << "close";
  QTest::newRow("then ended") << "exit";
}

void MainWindowTest::aFailedWriteAtLogoffIsReportedOnceWithoutABox() {
  QFETCH(QString, then);
  fixture_->settings_path = fixture_->folder().Path("missing/QuenvarDemo.INI");
  ModalWatcher watcher(&ModalWatcher::ClickOk);
  OpenWindow();
  StandardErrorCapture err;
  EndTheSession("commit data");
  QVERIFY(window()->isVisible());
  if (then == "close") {
    window()->close();
    QVERIFY(!window()->isVisible());
  } else {
    EndTheSession("exit");
  }
  QVERIFY(watcher.seen().isEmpty());
  // Qt may say things of its own there.
  QCOMPARE(err.Text().count("Quenvar Demo: Unable to write to " + fixture_->settings_path + ".\n"), 1);
}

// A logoff that another program called off leaves this one running: weights
// changed after the reported failure make a new failure, and a close
// reports it as every close does.
void MainWindowTest::aLaterFailureWithOtherWeightsIsReportedAgain() {
  fixture_->settings_path = fixture_->folder().Path("missing/QuenvarDemo.INI");
  OpenWindow();
  {
    StandardErrorCapture err;
    EndTheSession("commit data");
    QVERIFY(err.Text().contains("Unable to write to"));
  }
  SetRightLengthInTheDialog("7");
  ModalWatcher watcher(&ModalWatcher::ClickOk);
  window()->close();
  QCOMPARE(watcher.seen().size(), 1);
  QCOMPARE(watcher.seen()[0].text, "Unable to write to " + fixture_->settings_path + ".");
}

void MainWindowTest::unwritableSettingsAreReportedAndTheWindowCloses_data() {
  // Both fail for root as well, who may write where permission bits forbid.
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("is_folder");
  QTest::newRow("folder missing") << "missing/QuenvarDemo.INI" << false;
  QTest::newRow("path is a folder") << "QuenvarDemo.INI" << true;
  // The path shows as written, not as markup.
  QTest::newRow("path with markup") << "<b>missing</b> &lt;/QuenvarDemo.INI" << false;
}

void MainWindowTest::unwritableSettingsAreReportedAndTheWindowCloses() {
  QFETCH(QString, name);
  QFETCH(bool, is_folder);
  fixture_->settings_path = fixture_->folder().Path(name);
  if (is_folder) QVERIFY(QDir().mkpath(fixture_->settings_path));
  ModalWatcher watcher(&ModalWatcher::ClickOk);
  OpenWindow();
  window()->close();

  QCOMPARE(watcher.seen().size(), 1);
  QCOMPARE(watcher.seen()[0].title, QString("Quenvar Demo"));
  QCOMPARE(watcher.seen()[0].text, "Unable to write to " + fixture_->settings_path + ".");
  QVERIFY(!window()->isVisible());
  const QFileInfo settings(fixture_->settings_path);
  QCOMPARE(settings.exists(), is_folder);
  if (is_folder) QVERIFY(QDir(fixture_->settings_path).isEmpty());
}

}  // namespace quenvar

QTEST_MAIN(quenvar::MainWindowTest)
#include "main_window_test.moc"
