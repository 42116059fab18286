#pragma once
// The control's way to the desktop's opener (xdg-open): started on its
// own, never waited for, and its answer heard through the event loop of
// the thread that asked. The library keeps this apart from the program's
// own opener: it carries no code shared with its host.
#include <QString>

#include <functional>

namespace scartino::files {

// Starts `opener file` in a session of its own, in the home folder, with
// nothing to read or write. answered(opened) is called once: at once with
// false when it cannot start, later with whether it ended well.
void startOpener(const QString &opener, const QString &file, std::function<void(bool opened)> answered);

} // namespace scartino::files
