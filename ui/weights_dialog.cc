/*
 * Builds the dialog from the kWeightRows table and copies numbers between its fields and the
 * global quenvar::Weights. The constructor creates the controls, places them and fills the fields
 * through FormCreate; done() reads them back through FormClose. Row i of kWeightRows and entry i
 * of kWeightFields must describe the same weight, because both copies pair them by index alone.
 */
#include "ui/weights_dialog.h"

#include <limits>

#include <QtWidgets>

#include "engine/weight_set.h"
#include "settings/integer_text.h"
#include "ui/kit/bit_button.h"
#include "ui/kit/error_display.h"
#include "ui/kit/form_style.h"

using quenvar::BitButton;
using quenvar::kWeightFields;

TForm2* Form2 = nullptr;

namespace {

// One weight's row: the label, whose right edge lines up with its column,
// and the field beside it. Pixels of the client area.
struct WeightRow {
  // Pointers to members let one constant table serve whichever dialog instance is being built.
  QLineEdit* TForm2::*edit;
  QLabel* TForm2::*label;
  const char* edit_name;
  const char* label_name;
  const char* caption;
  QRect label_place;
  QPoint edit_place;
};

constexpr QSize kEditSize(81, 21);

// The first six rows form the left column and the last five the right one; CreateControls relies
// on that split when it creates the buttons between them.
const std::array<WeightRow, 11> kWeightRows = {{
    {&TForm2::Edit1, &TForm2::Label1, "Edit1", "Label1", "Right First Letter:", {20, 40, 80, 13}, {112, 36}},
    {&TForm2::Edit2, &TForm2::Label2, "Edit2", "Label2", "Right Last Letter:", {19, 85, 81, 13}, {112, 84}},
    {&TForm2::Edit3, &TForm2::Label3, "Edit3", "Label3", "Right Length:", {36, 134, 64, 13}, {112, 132}},
    {&TForm2::Edit4, &TForm2::Label4, "Edit4", "Label4", "Right Letter:", {42, 183, 58, 13}, {112, 180}},
    {&TForm2::Edit5, &TForm2::Label5, "Edit5", "Label5", "Right Position:", {32, 231, 68, 13}, {112, 228}},
    {&TForm2::Edit6, &TForm2::Label6, "Edit6", "Label6", "Minimum Score:", {25, 280, 75, 13}, {112, 276}},
    {&TForm2::Edit7, &TForm2::Label7, "Edit7", "Label7", "Wrong Letter:", {239, 40, 65, 13}, {316, 36}},
    {&TForm2::Edit8, &TForm2::Label8, "Edit8", "Label8", "Not Right Letter:", {226, 88, 78, 13}, {316, 84}},
    {&TForm2::Edit9, &TForm2::Label9, "Edit9", "Label9", "Not First Letter:", {232, 136, 72, 13}, {316, 132}},
    {&TForm2::Edit10, &TForm2::Label10, "Edit10", "Label10", "Not Last Letter:", {231, 184, 73, 13}, {316, 180}},
    {&TForm2::Edit11, &TForm2::Label11, "Edit11", "Label11", "Min Length Ratio:", {220, 232, 84, 13}, {316, 228}},
}};

/// `place` widened to the left when the label's text, in the font at hand,
/// needs more room than the layout gives it, so the right edges still line up.
QRect LabelGeometry(const QLabel* label, const QRect& place) {
  const int width = std::max(place.width(), label->sizeHint().width());
  // QRect::right() is left + width - 1, so the + 1 gives the edge just past the label. For a place
  // at x 20 with width 80, a text that needs 90 pixels gives 99 + 1 - 90 = 10: the label now
  // starts at 10 and still ends at 100.
  return QRect(place.right() + 1 - width, place.top(), width, place.height());
}

}  // namespace

TForm2::TForm2(QWidget* owner) : QDialog(owner) {
  setWindowTitle(tr("Configure Weights"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // The order matters: placing needs the controls to exist, and FormCreate writes into the edits.
  CreateControls();
  PlaceControls();
  Edit1->setFocus();
  quenvar::RunHandler([this] { FormCreate(this); });
}

void TForm2::CreateControls() {
  // The buttons come between the two columns, as in the order of the fields.
  auto create_row = [this](const WeightRow& row) {
    this->*row.edit = new QLineEdit(this);
    (this->*row.edit)->setObjectName(QLatin1String(row.edit_name));
    // A field takes any text: a pasted "000...042" must not lose its tail.
    (this->*row.edit)->setMaxLength(std::numeric_limits<int>::max());
    this->*row.label = new QLabel(QString::fromLatin1(row.caption), this);
    (this->*row.label)->setObjectName(QLatin1String(row.label_name));
    (this->*row.label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  };
  for (int i = 0; i < 6; ++i) create_row(kWeightRows[i]);

  RzBitBtn1 = new BitButton(BitButton::Kind::kOK, this);
  RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
  RzBitBtn2 = new BitButton(BitButton::Kind::kCancel, this);
  RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));

  for (int i = 6; i < 11; ++i) create_row(kWeightRows[i]);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  // Created last, the frame would lie above its siblings; lowering it keeps the fields and labels
  // in front.
  Bevel1->lower();

  // Without this chain Tab would follow the order of creation and reach the buttons between Edit6
  // and Edit7; here they come after Edit11.
  QWidget* previous = Edit1;
  for (QWidget* next : std::initializer_list<QWidget*>{Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8,
                                                       Edit9, Edit10, Edit11, RzBitBtn1, RzBitBtn2}) {
    setTabOrder(previous, next);
    previous = next;
  }
}

// Every position and size of the dialog, in pixels of its client area.
void TForm2::PlaceControls() {
  quenvar::SetUpForm(this, QSize(455, 376));
  for (const WeightRow& row : kWeightRows) {
    (this->*row.edit)->setGeometry(QRect(row.edit_place, kEditSize));
    QLabel* label = this->*row.label;
    label->setGeometry(LabelGeometry(label, row.label_place));
  }
  Bevel1->setGeometry(4, 4, 445, 325);
  RzBitBtn1->setGeometry(24, 340, 75, 25);
  RzBitBtn2->setGeometry(352, 340, 75, 25);
  quenvar::CentreOnScreen(this);
}

std::array<QLineEdit*, 11> TForm2::WeightEdits() const {
  std::array<QLineEdit*, 11> edits;
  for (size_t i = 0; i < edits.size(); ++i) edits[i] = this->*kWeightRows[i].edit;
  return edits;
}

void TForm2::done(int result) {
  // The fields are stored before the base class hides the dialog and lets exec() return, so a
  // caller that reads the weights after exec() sees the new values.
  quenvar::RunHandler([this] { FormClose(this); });
  QDialog::done(result);
}

void TForm2::FormCreate(QObject*) {
  const std::array<QLineEdit*, 11> edits = WeightEdits();
  for (size_t i = 0; i < edits.size(); ++i) {
    edits[i]->setText(QString::fromStdString(quenvar::IntToStr(quenvar::Weights.*kWeightFields[i].member)));
  }
}

void TForm2::FormClose(QObject*) {
  const std::array<QLineEdit*, 11> edits = WeightEdits();
  for (size_t i = 0; i < edits.size(); ++i) {
    // The reference is both fallback and target: ParseWeight receives the current weight and
    // returns it when the text is no integer, so "4 2" leaves a weight of 10 at 10.
    int32_t& weight = quenvar::Weights.*kWeightFields[i].member;
    // Kept in a named variable because the string_view below only points into these bytes and does
    // not keep them alive.
    const QByteArray text = edits[i]->text().toUtf8();
    weight = quenvar::ParseWeight(std::string_view(text.data(), text.size()), weight);
  }
}
