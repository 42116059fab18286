/*
 * Starts a program detached, with all three standard streams pointed at the null device.
 */
#include "os/DetachedProcess.h"

#include <QProcess>

namespace os {

bool startDetachedHidden(const QString &program, const QStringList &arguments,
                         const QString &workingDirectory)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // The child keeps running after this local QProcess is destroyed at return.
    return process.startDetached();
}

} // namespace os
