// What every window of the program has in common.
#pragma once

#include <QFont>

class QSize;
class QWidget;

namespace quenvar {

/// The windows' sans-serif font at `pixel_height` (11 for the forms).
QFont FormFont(int pixel_height = 11);

/// Gives `form` the windows' font and icon and a fixed client area of `size`.
void SetUpForm(QWidget* form, const QSize& size);

/// Moves `form` to the centre of its screen.
void CentreOnScreen(QWidget* form);

}  // namespace quenvar
