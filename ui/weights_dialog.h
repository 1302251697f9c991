// The "Configure Weights" dialog: the eleven weights in two columns of fields.
#pragma once

#include <array>

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;

namespace quenvar {
class BitButton;
}  // namespace quenvar

/// Shows the weights as they are when it is created and stores every field
/// back into them whichever way it is closed: Cancel keeps the edits too.
class TForm2 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* owner = nullptr);

  /// Stores the fields, then closes with `result`; every way of closing ends here.
  void done(int result) override;

  // The controls keep their designer names.
  /// The "Right First Letter:" field (RightFirstLet).
  QLineEdit* Edit1;
  /// The "Right Last Letter:" field (RightLastLet).
  QLineEdit* Edit2;
  /// The "Right Length:" field (RightLength).
  QLineEdit* Edit3;
  /// The "Right Letter:" field (RightLetter).
  QLineEdit* Edit4;
  /// The "Right Position:" field (RightLetPos).
  QLineEdit* Edit5;
  /// The "Minimum Score:" field (MinimumScore).
  QLineEdit* Edit6;
  /// The caption "Right First Letter:" left of Edit1.
  QLabel* Label1;
  /// The caption "Right Last Letter:" left of Edit2.
  QLabel* Label2;
  /// The caption "Right Length:" left of Edit3.
  QLabel* Label3;
  /// The caption "Right Letter:" left of Edit4.
  QLabel* Label4;
  /// The caption "Right Position:" left of Edit5.
  QLabel* Label5;
  /// The caption "Minimum Score:" left of Edit6.
  QLabel* Label6;
  /// The OK button.
  quenvar::BitButton* RzBitBtn1;
  /// The Cancel button.
  quenvar::BitButton* RzBitBtn2;
  /// The "Wrong Letter:" field (WrongLetter).
  QLineEdit* Edit7;
  /// The caption "Wrong Letter:" left of Edit7.
  QLabel* Label7;
  /// The "Not Right Letter:" field (NotRightLetter).
  QLineEdit* Edit8;
  /// The caption "Not Right Letter:" left of Edit8.
  QLabel* Label8;
  /// The "Not First Letter:" field (NotRightFirstLet).
  QLineEdit* Edit9;
  /// The "Not Last Letter:" field (NotRightLastLet).
  QLineEdit* Edit10;
  /// The caption "Not First Letter:" left of Edit9.
  QLabel* Label9;
  /// The caption "Not Last Letter:" left of Edit10.
  QLabel* Label10;
  /// The "Min Length Ratio:" field (MinLengthRatio).
  QLineEdit* Edit11;
  /// The caption "Min Length Ratio:" left of Edit11.
  QLabel* Label11;
  /// The sunken frame around the eleven fields.
  QFrame* Bevel1;

 private:
  void FormCreate(QObject* Sender);
  void FormClose(QObject* Sender);

  void CreateControls();
  void PlaceControls();
  /// Edit1 to Edit11, in the order of the weight set.
  std::array<QLineEdit*, 11> WeightEdits() const;
};

/// The weights dialog the "Weights" button created last.
extern TForm2* Form2;
