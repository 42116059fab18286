#pragma once
// Starts a program that runs on its own: no window, no terminal, not
// waited for, its output discarded.
#include <QString>
#include <QStringList>

namespace os {

// False when the program could not be started at all.
bool startDetachedHidden(const QString &program, const QStringList &arguments,
                         const QString &workingDirectory);

} // namespace os
