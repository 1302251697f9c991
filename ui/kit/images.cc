#include "ui/kit/images.h"

#include <QIcon>
#include <QPixmap>
#include <QString>

// Q_INIT_RESOURCE must be used outside a namespace. A static library's
// resources are only linked in when something refers to them.
static void InitImages() { Q_INIT_RESOURCE(images); }

namespace quenvar {

namespace {

QPixmap LoadImage(const QString& file_name) {
  static const bool initialised = (InitImages(), true);
  (void)initialised;
  return QPixmap(QStringLiteral(":/quenvar/") + file_name);
}

}  // namespace

QIcon WindowIcon() { return QIcon(LoadImage(QStringLiteral("quenvar.xpm"))); }

QIcon TwoPictureGlyph(const QString& file_name) {
  const QPixmap both = LoadImage(file_name);
  const int half = both.width() / 2;
  QIcon glyph;
  glyph.addPixmap(both.copy(0, 0, half, both.height()), QIcon::Normal);
  glyph.addPixmap(both.copy(half, 0, half, both.height()), QIcon::Disabled);
  return glyph;
}

}  // namespace quenvar
