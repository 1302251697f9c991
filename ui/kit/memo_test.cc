#include "ui/kit/memo.h"

#include <QtTest>
#include <QtWidgets>

namespace quenvar {

class MemoTest : public QObject {
  Q_OBJECT

 private slots:
  void countsLinesBetweenBreaks_data();
  void countsLinesBetweenBreaks();
  void readsLinesWholeAndEmptyPastTheEnd();
  void appendedLinesCountEvenWhenEmpty();
  void anAppendedLineStaysOneLine_data();
  void anAppendedLineStaysOneLine();
  void shiftEnterBreaksTheLine();
  void appendedLinesArePaintedAtMostOncePerFrame();
  void theViewCatchesUpAtTheEndAndKeepsTheSelection();
};

namespace {

/// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) widget->installEventFilter(this);
  }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

/// A shown box of the output box's size, ready to be painted.
void Show(Memo& memo) {
  memo.resize(429, 153);
  memo.show();
  QVERIFY(QTest::qWaitForWindowExposed(&memo));
  QCoreApplication::processEvents();
}

}  // namespace

void MemoTest::countsLinesBetweenBreaks_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("empty") << "" << QStringList{};
  QTest::newRow("one line") << "a" << QStringList{"a"};
  QTest::newRow("final break") << "a\n" << QStringList{"a"};
  QTest::newRow("blank line at end") << "a\n\n" << QStringList{"a", ""};
  QTest::newRow("break alone") << "\n" << QStringList{""};
  QTest::newRow("blank between") << "a\n\nb" << QStringList{"a", "", "b"};
  QTest::newRow("CR LF and CR") << "a\r\nb\rc\r\n" << QStringList{"a", "b", "c"};
}

void MemoTest::countsLinesBetweenBreaks() {
  QFETCH(QString, text);
  QFETCH(QStringList, lines);
  Memo memo;
  memo.setPlainText(text);
  QStringList read;
  for (int i = 0; i < memo.LineCount(); ++i) read << memo.Line(i);
  QCOMPARE(read, lines);
}

void MemoTest::readsLinesWholeAndEmptyPastTheEnd() {
  const QString long_line(10'000, QLatin1Char('x'));
  Memo memo;
  memo.setPlainText("first\n" + long_line + "\nlast");
  QCOMPARE(memo.Line(1), long_line);
  QCOMPARE(memo.Line(3), QString());
  QCOMPARE(memo.Line(-1), QString());
}

void MemoTest::appendedLinesCountEvenWhenEmpty() {
  Memo memo;
  memo.AppendLine(QString());
  memo.AppendLine("x");
  memo.AppendLine(QString());
  QCOMPARE(memo.LineCount(), 3);
  QCOMPARE(memo.toPlainText(), QString("\nx\n\n"));

  memo.setPlainText("typed");  // no final break
  memo.AppendLine("added");
  QCOMPARE(memo.LineCount(), 2);
  QCOMPARE(memo.Line(1), QString("added"));
}

void MemoTest::anAppendedLineStaysOneLine_data() {
  QTest::addColumn<QChar>("breaking");
  QTest::newRow("paragraph separator") << QChar(QChar::ParagraphSeparator);
  QTest::newRow("line separator") << QChar(QChar::LineSeparator);
  QTest::newRow("frame start") << QChar(0xFDD0);
  QTest::newRow("frame end") << QChar(0xFDD1);
  QTest::newRow("line feed") << QChar(u'\n');
  QTest::newRow("carriage return") << QChar(u'\r');
}

void MemoTest::anAppendedLineStaysOneLine() {
  QFETCH(QChar, breaking);
  Memo memo;
  memo.AppendLine(QString("ab") + breaking + "cd");
  memo.AppendLine("next");
  QCOMPARE(memo.LineCount(), 2);
  QCOMPARE(memo.Line(0), QString("ab") + QChar(QChar::ReplacementCharacter) + "cd");
  // What a copy of the box gives.
  QCOMPARE(memo.toPlainText().count(u'\n'), 2);
}

void MemoTest::shiftEnterBreaksTheLine() {
  Memo memo;
  QTest::keyClicks(&memo, "ab");
  QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(&memo, "cd");
  QCOMPARE(memo.LineCount(), 2);
  QCOMPARE(memo.Line(1), QString("cd"));
}

// A run appends a line and lets the window system handle its events after
// each, as fast as lines are found. The box must not paint, lay out or
// scroll for every line, only once a frame.
void MemoTest::appendedLinesArePaintedAtMostOncePerFrame() {
  Memo memo;
  memo.SetReadOnly(true);
  Show(memo);
  PaintCounter counter({memo.viewport(), memo.verticalScrollBar()});
  QElapsedTimer clock;
  clock.start();
  for (int i = 0; i < 3000; ++i) {
    memo.AppendLine(QString("line %1 of the run").arg(i));
    QCoreApplication::processEvents();
  }
  const double frames = clock.elapsed() * memo.screen()->refreshRate() / 1000;
  QTRY_COMPARE(memo.verticalScrollBar()->value(), memo.verticalScrollBar()->maximum());
  QCOMPARE(memo.LineCount(), 3000);
  // One paint of each watched widget per frame, and one more after the last.
  QVERIFY2(counter.paints <= 2 * (frames + 2), qPrintable(QString("%1 paints in %2 frames")
                                                               .arg(counter.paints)
                                                               .arg(frames)));
}

void MemoTest::theViewCatchesUpAtTheEndAndKeepsTheSelection() {
  Memo memo;
  memo.SetReadOnly(true);
  memo.setPlainText("first\n");
  Show(memo);
  QTextCursor selection = memo.textCursor();
  selection.movePosition(QTextCursor::Start);
  selection.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  memo.setTextCursor(selection);

  for (int i = 0; i < 100; ++i) memo.AppendLine(QString::number(i));
  const QScrollBar* scroll = memo.verticalScrollBar();
  QTRY_VERIFY(scroll->maximum() > 80);
  QTRY_COMPARE(scroll->value(), scroll->maximum());
  // The last line shows at the foot of the box.
  const QTextBlock last = memo.document()->findBlockByNumber(100);
  QCOMPARE(last.text(), QString("99"));
  QVERIFY(memo.viewport()->rect().contains(memo.cursorRect(QTextCursor(last)).center()));
  // Someone copying what came out so far keeps the selection.
  QCOMPARE(memo.textCursor().selectedText(), QString("first"));
}

}  // namespace quenvar

QTEST_MAIN(quenvar::MemoTest)
#include "memo_test.moc"
