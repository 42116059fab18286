#pragma once
// Opening an address or a file with the desktop's default application,
// and hearing whether anything could open it.
//
// The desktop's opener (xdg-open) is started on its own: the program never
// waits for it, and it outlives the program. It may run as long as the
// application it starts (a browser in the foreground), so its answer comes
// later, through the event loop of the thread that asked.
#include <QString>

#include <functional>

namespace os {

// Hands target (a web address, a mail address "mailto:...", or an absolute
// file path) to the desktop's opener. answered(opened) is called once:
// false as soon as it is known that no program could open the target (no
// opener, or the opener ended with a failure), true when the opener ended
// well. An address of a kind other than web pages and files is handed on
// only when the desktop names a program for its kind: xdg-open would
// otherwise give a mail address to the browser, which shows an empty page.
void openWithDesktop(const QString &target, std::function<void(bool opened)> answered);

// What the user is told when nothing could open target: what was asked,
// and that no program could do it.
QString describeOpenFailure(const QString &target);

} // namespace os
