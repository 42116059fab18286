/*
 * Lists candidate drive folders: the subfolders directly under each mount root, with roots and
 * repeats dropped by cleaned path, stopping at the limit.
 */
#include "os/RemovableMedia.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace os {

QStringList defaultMediaRoots()
{
    QStringList roots;
    const QString user = qEnvironmentVariable("USER");
    // An unset USER, or one holding a slash, leaves only the two fixed roots.
    if (!user.isEmpty() && !user.contains(QLatin1Char('/'))) {
        roots << QStringLiteral("/media/") + user;
        roots << QStringLiteral("/run/media/") + user;
    }
    roots << QStringLiteral("/media") << QStringLiteral("/mnt");
    return roots;
}

QStringList removableMediaCandidates(const QStringList &roots, int limit)
{
    // Seeding with every root keeps a root from being listed as a candidate when it sits directly
    // under another root, as /media/$USER under /media.
    QSet<QString> seen;
    for (const QString &root : roots)
        seen.insert(QDir::cleanPath(root));

    QStringList candidates;
    for (const QString &root : roots) {
        const QDir dir(root);
        if (!dir.exists())
            continue;
        const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                QDir::Name);
        for (const QString &name : names) {
            const QString path = QDir::cleanPath(dir.absoluteFilePath(name));
            if (seen.contains(path))
                continue;
            seen.insert(path);
            candidates << path;
            if (candidates.size() >= limit)
                return candidates;
        }
    }
    return candidates;
}

} // namespace os
