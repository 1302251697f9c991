// A push button with a two-picture glyph and a flat frame.
#pragma once

#include <QPushButton>

namespace quenvar {

/// A push button with a glyph beside its caption. The standard kinds bring
/// their own caption, glyph and role in a dialog.
class BitButton : public QPushButton {
  Q_OBJECT

 public:
  enum class Kind {
    kCustom,  // caption and glyph set by the owner
    kOK,      // "OK", the dialog's default button; closes it accepted
    kCancel,  // "Cancel"; closes the dialog rejected, as Esc does
    kClose,   // "&Close" (Alt+C); its owner decides what closing means
  };

  explicit BitButton(Kind kind, QWidget* parent = nullptr);

  /// Shows the left half of a 32 x 16 picture, the right half while disabled.
  void SetGlyph(const QString& file_name);

 private:
  void CloseDialogWithResult();

  Kind kind_;
};

}  // namespace quenvar
