#pragma once
// Writing a whole small file so that readers see the old contents or the
// new, never half of either: the bytes go to a temporary file beside the
// target, flushed to disk, which then takes the target's name. A target
// that is not a regular file (a folder, FIFO, device or socket) is never
// written over.
#include <QByteArray>
#include <QString>

namespace files {

// Writes bytes to path, making the folders on the way (private to the
// user, as a per-user data folder is). Returns an empty text on success,
// else one Italian sentence naming the file or folder and the reason.
QString replaceFile(const QString &path, const QByteArray &bytes);

// Removes path; a file already gone is no failure. Returns as above.
QString removeFile(const QString &path);

} // namespace files
