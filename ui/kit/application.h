// The application object's services that the windows rely on.
#pragma once

class QString;

namespace quenvar {

/// Sets the title that the application's error boxes carry.
void SetApplicationTitle(const QString& title);

/// The title set by SetApplicationTitle.
const QString& ApplicationTitle();

/// Handles every event that is waiting, repaints included, then returns.
void ProcessMessages();

}  // namespace quenvar
