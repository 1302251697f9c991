/*
 * Builds push buttons whose kind, fixed at construction, picks the caption, glyph and role in a
 * dialog. OK and Cancel connect their own click to CloseDialogWithResult, which ends the dialog
 * around them; the other kinds leave the click to their owner.
 */
#include "ui/kit/bit_button.h"

#include <QDialog>

#include "ui/kit/images.h"

namespace quenvar {

namespace {

// A one-pixel frame in the shadow colour that darkens under the mouse and
// on the focused or default button, instead of a raised 3-D bevel.
constexpr char kFlatFrame[] =
    "QPushButton { border: 1px solid palette(dark); background: palette(button);"
    "  padding: 0px 4px; }"
    "QPushButton:hover, QPushButton:focus { border-color: palette(shadow); }"
    "QPushButton:default { border: 2px solid palette(shadow); }"
    "QPushButton:pressed { background: palette(mid); }"
    "QPushButton:disabled { color: palette(dark); }";

}  // namespace

BitButton::BitButton(Kind kind, QWidget* parent) : QPushButton(parent), kind_(kind) {
  setStyleSheet(QString::fromLatin1(kFlatFrame));
  setIconSize(QSize(16, 16));
  switch (kind_) {
    case Kind::kCustom:
      break;
    case Kind::kOK:
      setText(tr("OK"));
      SetGlyph(QStringLiteral("ok.xpm"));
      setDefault(true);
      break;
    case Kind::kCancel:
      setText(tr("Cancel"));
      SetGlyph(QStringLiteral("cancel.xpm"));
      break;
    case Kind::kClose:
      setText(tr("&Close"));
      SetGlyph(QStringLiteral("close.xpm"));
      // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter
      // could press Close.
      setAutoDefault(false);
      break;
  }
  if (kind_ == Kind::kOK || kind_ == Kind::kCancel) {
    // Qt calls slots in the order they were connected, so the dialog is already accepted or
    // rejected when a handler the owner adds later runs.
    connect(this, &QPushButton::clicked, this, &BitButton::CloseDialogWithResult);
  }
}

void BitButton::SetGlyph(const QString& file_name) { setIcon(TwoPictureGlyph(file_name)); }

void BitButton::CloseDialogWithResult() {
  // The top-level window is looked up at each click, so the button may sit inside nested panels;
  // where that window is no QDialog, the click does nothing here.
  auto* dialog = qobject_cast<QDialog*>(window());
  if (!dialog) return;
  if (kind_ == Kind::kOK) {
    dialog->accept();
  } else {
    dialog->reject();
  }
}

}  // namespace quenvar
