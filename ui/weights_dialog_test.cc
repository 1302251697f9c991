/*
 * Drives TForm2 with key presses and mouse clicks and checks its layout, its tab order and its
 * effect on the global Weights. Run opens the dialog with exec() while a ModalWatcher calls the
 * test's lambda; that lambda has to close the dialog, or exec() would not return. The constructor
 * reads Weights and closing writes them, so a test must set them before it builds the dialog and
 * check stored values after Run.
 */
#include "ui/weights_dialog.h"

#include <QtTest>
#include <QtWidgets>

#include "engine/weight_set.h"
#include "testing/window/modal_watcher.h"
#include "ui/kit/application.h"
#include "ui/kit/bit_button.h"

namespace quenvar {

using test_support::ModalWatcher;

class WeightsDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { SetApplicationTitle(QStringLiteral("Quenvar Demo")); }
  // Restores the default weights, among them 10 for RightLength and 35 for MinimumScore, on which
  // expected values below depend.
  void init() { Weights = {}; }
  void cleanup() { Weights = {}; }

  void opensWithItsLayout();
  void opensWithTheFocusOnEdit1AndTabsInOrder();
  void showsTheWeightsAndKeepsThemWhenNothingIsTyped();
  void everyWayOfClosingStoresTheFields_data();
  void everyWayOfClosingStoresTheFields();
  void fieldsThatHoldNoIntegerKeepTheirWeight_data();
  void fieldsThatHoldNoIntegerKeepTheirWeight();
  void aPastedValueIsTakenWholeHoweverLong_data();
  void aPastedValueIsTakenWholeHoweverLong();

 private:
  /// Shows `dialog` modally, lets `answer` work it, and returns its result.
  static int Run(TForm2& dialog, const std::function<void()>& answer);
};

int WeightsDialogTest::Run(TForm2& dialog, const std::function<void()>& answer) {
  // The watcher has to exist before exec(), which blocks until the dialog closes; the answer runs
  // inside exec()'s event loop.
  ModalWatcher watcher([&](QWidget*) { answer(); });
  return dialog.exec();
}

void WeightsDialogTest::opensWithItsLayout() {
  TForm2 dialog;
  QCOMPARE(dialog.windowTitle(), QString("Configure Weights"));
  QCOMPARE(dialog.size(), QSize(455, 376));
  // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
  QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
  QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

  const struct {
    QLineEdit* edit;
    QLabel* label;
    const char* caption;
    QPoint edit_place;
    // The x position just past the label, shared by a whole column: 100 on the left, 304 on the
    // right.
    int label_right;
  } rows[] = {
      {dialog.Edit1, dialog.Label1, "Right First Letter:", {112, 36}, 100},
      {dialog.Edit2, dialog.Label2, "Right Last Letter:", {112, 84}, 100},
      {dialog.Edit3, dialog.Label3, "Right Length:", {112, 132}, 100},
      {dialog.Edit4, dialog.Label4, "Right Letter:", {112, 180}, 100},
      {dialog.Edit5, dialog.Label5, "Right Position:", {112, 228}, 100},
      {dialog.Edit6, dialog.Label6, "Minimum Score:", {112, 276}, 100},
      {dialog.Edit7, dialog.Label7, "Wrong Letter:", {316, 36}, 304},
      {dialog.Edit8, dialog.Label8, "Not Right Letter:", {316, 84}, 304},
      {dialog.Edit9, dialog.Label9, "Not First Letter:", {316, 132}, 304},
      {dialog.Edit10, dialog.Label10, "Not Last Letter:", {316, 180}, 304},
      {dialog.Edit11, dialog.Label11, "Min Length Ratio:", {316, 228}, 304},
  };
  for (const auto& row : rows) {
    QCOMPARE(row.edit->geometry(), QRect(row.edit_place, QSize(81, 21)));
    QCOMPARE(row.label->text(), QString(row.caption));
    // QRect::right() is left + width - 1, hence the + 1. The left edge has no exact value to
    // compare, because LabelGeometry moves it when the font needs more room.
    QCOMPARE(row.label->geometry().right() + 1, row.label_right);
    QVERIFY(row.label->geometry().left() >= 4);  // inside the bevel
  }
  QCOMPARE(dialog.findChild<QLineEdit*>("Edit7"), dialog.Edit7);
  QCOMPARE(dialog.Bevel1->geometry(), QRect(4, 4, 445, 325));
  QCOMPARE(dialog.RzBitBtn1->geometry(), QRect(24, 340, 75, 25));
  QCOMPARE(dialog.RzBitBtn2->geometry(), QRect(352, 340, 75, 25));
  QCOMPARE(dialog.RzBitBtn1->text(), QString("OK"));
  QCOMPARE(dialog.RzBitBtn2->text(), QString("Cancel"));
}

void WeightsDialogTest::opensWithTheFocusOnEdit1AndTabsInOrder() {
  TForm2 dialog;
  QString first;
  QStringList visited;
  Run(dialog, [&] {
    first = QApplication::focusWidget()->objectName();
    // The dialog has 13 tab stops. Starting from Edit1, twelve presses visit the others and the
    // thirteenth shows that the chain wraps round to Edit1.
    for (int i = 0; i < 13; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    dialog.reject();
  });
  // Compared only after Run: a QCOMPARE that failed inside the lambda would return from it before
  // reject(), and the dialog would stay open.
  QCOMPARE(first, QString("Edit1"));
  QCOMPARE(visited, QStringList({"Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8",
                                 "Edit9", "Edit10", "Edit11", "RzBitBtn1", "RzBitBtn2", "Edit1"}));
}

void WeightsDialogTest::showsTheWeightsAndKeepsThemWhenNothingIsTyped() {
  // Both ends of the 32-bit range and a negative number show that the trip to text and back loses
  // nothing.
  Weights.RightFirstLet = INT32_MIN;
  Weights.MinLengthRatio = INT32_MAX;
  Weights.WrongLetter = -3;
  const WeightSet before = Weights;
  TForm2 dialog;
  QCOMPARE(dialog.Edit1->text(), QString("-2147483648"));
  QCOMPARE(dialog.Edit7->text(), QString("-3"));
  QCOMPARE(dialog.Edit11->text(), QString("2147483647"));
  // Not set above, so this is the default weight.
  QCOMPARE(dialog.Edit6->text(), QString("35"));
  Run(dialog, [&] { QTest::mouseClick(dialog.RzBitBtn1, Qt::LeftButton); });
  QVERIFY(Weights == before);
}

void WeightsDialogTest::everyWayOfClosingStoresTheFields_data() {
  QTest::addColumn<QString>("how");
  QTest::addColumn<int>("result");
  QTest::newRow("OK") << "OK" << int(QDialog::Accepted);
  QTest::newRow("Enter") << "Enter" << int(QDialog::Accepted);
  QTest::newRow("Cancel") << "Cancel" << int(QDialog::Rejected);
  QTest::newRow("Enter on Cancel") << "Enter on Cancel" << int(QDialog::Rejected);
  QTest::newRow("Esc") << "Esc" << int(QDialog::Rejected);
  QTest::newRow("close box") << "close box" << int(QDialog::Rejected);
}

void WeightsDialogTest::everyWayOfClosingStoresTheFields() {
  QFETCH(QString, how);
  QFETCH(int, result);
  TForm2 dialog;
  const int closed_with = Run(dialog, [&] {
    // Selects the old text first, so that the typed 7 replaces the 10 instead of being added to
    // it.
    QTest::keyClick(dialog.Edit3, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.Edit3, "7");
    if (how == "OK") {
      QTest::mouseClick(dialog.RzBitBtn1, Qt::LeftButton);
    } else if (how == "Enter") {
      QTest::keyClick(dialog.Edit3, Qt::Key_Return);
    } else if (how == "Cancel") {
      QTest::mouseClick(dialog.RzBitBtn2, Qt::LeftButton);
    } else if (how == "Enter on Cancel") {
      dialog.RzBitBtn2->setFocus();
      QTest::keyClick(dialog.RzBitBtn2, Qt::Key_Return);
    } else if (how == "Esc") {
      QTest::keyClick(dialog.Edit3, Qt::Key_Escape);
    } else {
      // QDialog turns a window close into reject(), which is why the table expects Rejected for
      // the close box.
      dialog.close();
    }
  });
  QCOMPARE(closed_with, result);
  // Expected for the Rejected rows as well, since done() stores the fields whatever the result.
  QCOMPARE(Weights.RightLength, 7);
  QVERIFY(dialog.isHidden());
}

void WeightsDialogTest::fieldsThatHoldNoIntegerKeepTheirWeight_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("stored");
  // Which texts give a weight is settled in IntegerTextTest (ParseWeight);
  // here, that a field is read that way and a bad one keeps its weight.
  QTest::newRow("blanks and tabs around") << " \t42\t " << 42;
  QTest::newRow("dollar hex") << "$2A" << 42;
  // The 10 is the default of RightLength, which FormClose hands to ParseWeight as the value to
  // keep.
  QTest::newRow("blank inside") << "4 2" << 10;
  QTest::newRow("empty") << "" << 10;
}

void WeightsDialogTest::fieldsThatHoldNoIntegerKeepTheirWeight() {
  QFETCH(QString, text);
  QFETCH(int, stored);
  TForm2 dialog;
  Run(dialog, [&] {
    dialog.Edit3->setText(text);  // as a paste would
    dialog.Edit1->setText("1");
    QTest::mouseClick(dialog.RzBitBtn1, Qt::LeftButton);
  });
  QCOMPARE(Weights.RightLength, stored);
  QCOMPARE(Weights.RightFirstLet, 1);  // the other fields are stored as usual
}

void WeightsDialogTest::aPastedValueIsTakenWholeHoweverLong_data() {
  // Longer than the 32,767 characters a line edit keeps by default.
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("stored");
  // Cut off at 32,767 characters, this text would be nothing but zeros and would store 0 instead
  // of 42.
  QTest::newRow("leading zeros") << QString(40000, u'0') + "42" << 42;
  QTest::newRow("leading blanks") << QString(40000, u' ') + "42" << 42;
  // These are all digits, but the number does not fit in 32 bits, so the weight stays at its
  // default of 10.
  QTest::newRow("too many digits") << QString(40000, u'1') << 10;
}

void WeightsDialogTest::aPastedValueIsTakenWholeHoweverLong() {
  QFETCH(QString, text);
  QFETCH(int, stored);
  QApplication::clipboard()->setText(text);
  TForm2 dialog;
  Run(dialog, [&] {
    QTest::keyClick(dialog.Edit3, Qt::Key_A, Qt::ControlModifier);
    // Pasting, unlike setting a weight directly, sends the whole clipboard text through the
    // field's length limit.
    QTest::keyClick(dialog.Edit3, Qt::Key_V, Qt::ControlModifier);
    QTest::mouseClick(dialog.RzBitBtn1, Qt::LeftButton);
  });
  QCOMPARE(Weights.RightLength, stored);
}

}  // namespace quenvar

QTEST_MAIN(quenvar::WeightsDialogTest)
#include "weights_dialog_test.moc"
