// The program's own pictures, compiled in from ui/images.
#pragma once

class QIcon;
class QString;

namespace quenvar {

/// The 32 x 32 window icon of both windows.
QIcon WindowIcon();

/// A button glyph from a 32 x 16 picture: the normal 16 x 16 picture on the
/// left, the greyed one shown while the button is disabled on the right.
QIcon TwoPictureGlyph(const QString& file_name);

}  // namespace quenvar
