/*
 * Replaces a file's content as a whole: the parts are written to a new hidden file beside the
 * target, flushed to disk, then renamed over the target. Readers of the path see the old content
 * or the complete new one. Any failure removes the new file and leaves the target as it was.
 */
#include "FileReplacer.h"

#include "platform/files/RegularFile.h"
#include "platform/jet/Messages.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jet {

namespace {

QString failure(const char *what, const QString &path, int err)
{
    return QStringLiteral("%1 il file «%2»: %3.").arg(QLatin1String(what), path, msg::systemError(err));
}

// Loops over short writes and retries when a signal interrupts. A write that returns zero counts
// as EIO so the caller gets a reason in errno.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

} // namespace

bool replaceFile(const QString &path, const QVector<QByteArray> &parts, QString *error)
{
    QString detail;
    if (const files::FileProblem problem = files::checkReplaceableTarget(path, &detail);
        problem != files::FileProblem::None) {
        *error = files::describeProblem(problem, path, detail);
        return false;
    }
    const QByteArray target = QFile::encodeName(path);
    const QFileInfo info(path);
    // The hidden name stays in the target's directory, so the rename never crosses file systems.
    const QByteArray stem = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName());
    // A new name of our own beside the target; the mode is masked by the umask.
    QByteArray temp;
    int fd = -1;
    // O_EXCL guarantees the file is new; up to 100 random names are tried, and any error other
    // than an existing name stops at once.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temp = stem + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        *error = failure("Impossibile creare", path, errno);
        return false;
    }
    struct stat existing;
    // An existing regular target passes its permission bits to the replacement.
    if (::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 0777);
    // Parts go out in blocks of about a megabyte: a database is thousands
    // of 4 KiB pages.
    bool written = true;
    QByteArray block;
    block.reserve((1 << 20) + 4096);
    for (qsizetype i = 0; written && i < parts.size(); ++i) {
        block += parts[i];
        // 4 KiB parts go out every 256 parts, one mebibyte; the last part flushes whatever
        // remains.
        if (block.size() >= (1 << 20) || i + 1 == parts.size()) {
            written = writeAll(fd, block);
            block.truncate(0);
        }
    }
    // A full disk may show only when the file goes to disk.
    written = written && ::fsync(fd) == 0;
    // errno is saved before close can change it. A close error is reported only when the writing
    // itself succeeded.
    int err = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(temp.constData());
        *error = failure("Impossibile scrivere", path, err);
        return false;
    }
    // The target is untouched when the rename fails; only the hidden file is removed.
    if (::rename(temp.constData(), target.constData()) != 0) {
        err = errno;
        ::unlink(temp.constData());
        *error = failure("Impossibile completare", path, err);
        return false;
    }
    return true;
}

} // namespace jet
