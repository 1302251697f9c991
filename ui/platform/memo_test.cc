/*
 * Checks how Memo splits text into lines and puts lines together. A table of texts is read back
 * through LineCount and Line, and separate tests cover indexes out of range, AppendLine and
 * Shift+Enter. Each test builds its own Memo, so no text carries over.
 */
#include "ui/platform/memo.h"

#include <QtTest>

namespace quenvar {

class MemoTest : public QObject {
  Q_OBJECT

 private slots:
  void countsLinesBetweenBreaks_data();
  void countsLinesBetweenBreaks();
  void readsLinesWholeAndEmptyPastTheEnd();
  void appendedLinesCountEvenWhenEmpty();
  void shiftEnterBreaksTheLine();
};

void MemoTest::countsLinesBetweenBreaks_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("empty") << "" << QStringList{};
  QTest::newRow("one line") << "a" << QStringList{"a"};
  QTest::newRow("final break") << "a\n" << QStringList{"a"};
  // The text makes three blocks, "a" and two empty ones; the last only marks the final break, so
  // LineCount gives 3 - 1 = 2.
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
  // The last block has length 6 here, so AppendLine puts a break before its own text; without it
  // the document would read "typedadded".
  memo.AppendLine("added");
  QCOMPARE(memo.LineCount(), 2);
  QCOMPARE(memo.Line(1), QString("added"));
}

void MemoTest::shiftEnterBreaksTheLine() {
  Memo memo;
  QTest::keyClicks(&memo, "ab");
  QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(&memo, "cd");
  QCOMPARE(memo.LineCount(), 2);
  QCOMPARE(memo.Line(1), QString("cd"));
}

}  // namespace quenvar

QTEST_MAIN(quenvar::MemoTest)
#include "memo_test.moc"
