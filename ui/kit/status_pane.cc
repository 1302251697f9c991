/*
 * Sets up a sunken one-colour label entirely in the constructor; afterwards SetCaption changes
 * only the text.
 */
#include "ui/kit/status_pane.h"

#include "ui/kit/form_style.h"

namespace quenvar {

namespace {

constexpr int kFontPixelHeight = 13;
constexpr int kCaptionOffset = 4;
// Carries no alpha byte, which does no harm because QColor::fromRgb ignores alpha and gives an
// opaque colour.
constexpr QRgb kMaroon = 0x800000;

}  // namespace

StatusPane::StatusPane(QWidget* parent) : QLabel(parent) {
  QFont font = FormFont(kFontPixelHeight);
  font.setBold(true);
  setFont(font);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor::fromRgb(kMaroon));
  setPalette(colours);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setIndent(kCaptionOffset);
  // With QLabel's default automatic format, a caption that looks like HTML would be rendered as
  // markup instead of shown as written.
  setTextFormat(Qt::PlainText);
  setFocusPolicy(Qt::NoFocus);
}

void StatusPane::SetCaption(const QString& caption) { setText(caption); }

QString StatusPane::Caption() const { return text(); }

}  // namespace quenvar
