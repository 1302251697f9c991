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

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  quenvar::BitButton* RzBitBtn1;
  quenvar::BitButton* RzBitBtn2;
  QLineEdit* Edit7;
  QLabel* Label7;
  QLineEdit* Edit8;
  QLabel* Label8;
  QLineEdit* Edit9;
  QLineEdit* Edit10;
  QLabel* Label9;
  QLabel* Label10;
  QLineEdit* Edit11;
  QLabel* Label11;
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
