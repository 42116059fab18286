#pragma once
// What the control does when the desktop could open none of a document it
// was asked to open: the caller hears nothing back, as the member promises,
// but the user is told, as the desktop's own shell tells them.
#include <QString>

namespace scartino {

// A warning box over the active window, in a program with windows; on
// standard error otherwise.
void sayNothingOpened(const QString &file);

} // namespace scartino
