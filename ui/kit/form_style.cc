/*
 * Gives a window its font, icon, fixed size and centred position. CentreOnScreen works from the
 * form's current size, so it belongs after SetUpForm.
 */
#include "ui/kit/form_style.h"

#include <QScreen>
#include <QWidget>

#include "ui/kit/images.h"

namespace quenvar {

QFont FormFont(int pixel_height) {
  QFont font;
  // The first of these that is installed, or else the system's sans-serif.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  // A size in pixels, unlike one in points, does not vary with the screen's DPI setting, so text
  // keeps fitting controls placed by pixel.
  font.setPixelSize(pixel_height);
  return font;
}

void SetUpForm(QWidget* form, const QSize& size) {
  form->setFont(FormFont());
  form->setWindowIcon(WindowIcon());
  form->setFixedSize(size);
}

void CentreOnScreen(QWidget* form) {
  const QScreen* screen = form->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // For a 437 x 391 form on a free area of 1920 x 1080 at the origin, the centre (959, 539) less
  // (218, 195) gives (741, 344).
  form->move(area.center() - QPoint(form->width() / 2, form->height() / 2));
}

}  // namespace quenvar
