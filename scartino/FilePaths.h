#pragma once
// What the file services share: paths in the system's encoding, the
// folder and name of a path, and the error number for a failed call.
#include <QByteArray>
#include <QString>

#include <sys/stat.h>

namespace scartino::files::detail {

// The path in the local 8-bit encoding the system takes.
QByteArray native(const QString &path);
// Whether anything (a link included) is there.
bool exists(const QByteArray &path);
// The read-only attribute as Attributes reports it: the owner may not write.
bool isReadOnly(const struct stat &st);
// Folder and name of a path; the folder of a bare name is ".".
void splitPath(const QString &path, QString *folder, QString *name);
// The file error number for errno value err on path: for a missing name,
// whether the file itself or a folder on its way is missing.
int errorFor(int err, const QString &path);

} // namespace scartino::files::detail
