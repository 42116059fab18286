#pragma once
// A file written whole, beside its target, and put in the target's place
// only once every byte is written and on disk: a failure leaves the
// target as it was and nothing behind. The target is replaced only if it
// is absent or a regular file; a replaced file's permissions carry over,
// a new file's follow the umask.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace jet {

// False with an Italian message that names the cause (disk full, file
// size limit, permission, ...).
bool replaceFile(const QString &path, const QVector<QByteArray> &parts, QString *error);

} // namespace jet
