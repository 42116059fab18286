#include "component/TrustedPath.h"

#include "files/SystemErrors.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace component {

namespace {

// As many links as the system itself follows in one path.
constexpr int kMaxLinks = 40;

bool ownedByUserOrRoot(const struct stat &st)
{
    return st.st_uid == 0 || st.st_uid == ::geteuid();
}

bool writableByOthers(const struct stat &st)
{
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

QString permissions(const struct stat &st)
{
    return QStringLiteral("%1").arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
}

QByteArray join(const QByteArray &folder, const QByteArray &name)
{
    return folder == "/" ? "/" + name : folder + '/' + name;
}

QByteArray parentOf(const QByteArray &folder)
{
    const qsizetype slash = folder.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : folder.left(slash);
}

QString failed(int err)
{
    return err == ENOENT ? QStringLiteral("file non trovato") : files::errorText(err);
}

} // namespace

QString whyUntrusted(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("nessun percorso");
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("il percorso è relativo (una libreria si carica solo da un percorso assoluto)");

    // The names still to walk, and the real folder reached so far: links
    // are followed here, by hand, so that every folder the system would
    // pass through is looked at.
    QList<QByteArray> pending = QFile::encodeName(path).split('/');
    QByteArray folder = "/";
    struct stat folderStat;
    if (::stat("/", &folderStat) != 0)
        return failed(errno);
    int links = 0;
    while (!pending.isEmpty()) {
        const QByteArray name = pending.takeFirst();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            folder = parentOf(folder);
            if (::stat(folder.constData(), &folderStat) != 0)
                return failed(errno);
            continue;
        }
        const QByteArray entry = join(folder, name);
        struct stat st;
        if (::lstat(entry.constData(), &st) != 0)
            return failed(errno);

        // Whoever may write a folder may swap what it holds. A sticky
        // folder lets only an entry's owner do so, which is enough on the
        // way, but not for the library's own folder.
        const bool last = pending.isEmpty();
        if (writableByOthers(folderStat)
            && (last || !(folderStat.st_mode & S_ISVTX) || !ownedByUserOrRoot(st)))
            return QStringLiteral("la cartella %1 può essere modificata da altri utenti (permessi %2)")
                .arg(QFile::decodeName(folder), permissions(folderStat));

        if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinks)
                return files::errorText(ELOOP);
            QByteArray target(PATH_MAX, Qt::Uninitialized);
            const ssize_t n = ::readlink(entry.constData(), target.data(), size_t(target.size()));
            if (n < 0)
                return failed(errno);
            target.truncate(n);
            pending = target.split('/') + pending;
            if (target.startsWith('/')) {
                folder = "/";
                if (::stat("/", &folderStat) != 0)
                    return failed(errno);
            }
            continue;
        }
        if (!ownedByUserOrRoot(st))
            return (S_ISDIR(st.st_mode) ? QStringLiteral("la cartella %1 appartiene a un altro utente")
                                        : QStringLiteral("il file %1 appartiene a un altro utente"))
                .arg(QFile::decodeName(entry));
        if (S_ISDIR(st.st_mode) && !last) {
            folder = entry;
            folderStat = st;
            continue;
        }
        if (!last)
            return files::errorText(ENOTDIR);
        if (!S_ISREG(st.st_mode))
            return QStringLiteral("non è un file ordinario (cartella, FIFO, dispositivo o socket)");
        if (writableByOthers(st))
            return QStringLiteral("il file può essere modificato da altri utenti (permessi %1)").arg(permissions(st));
        return {};
    }
    // The path named a folder ("/", "x/..").
    return QStringLiteral("non è un file ordinario (cartella, FIFO, dispositivo o socket)");
}

} // namespace component
