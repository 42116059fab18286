#pragma once
// Editions of a plant archive, and the two ways a new one takes the old
// one's place while it is open: copied over in place (the same inode, as
// cp does) or renamed over it. Every long text names its plant and its
// edition ("Posologia di Planta 040 [prima] xxx..."), so a text shown under
// another plant's name, or from another edition, is seen at once.
#include "testsupport/PlantFixtures.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace editions {

inline const QStringList kLongFields = {QStringLiteral("Principiattivi"), QStringLiteral("Proprietà"),
                                        QStringLiteral("Indicazioni"), QStringLiteral("Posologia"),
                                        QStringLiteral("TCM")};

inline QString latinName(int id) { return QStringLiteral("Planta %1").arg(id, 3, 10, QLatin1Char('0')); }

// `count` plants from firstId on; each long text runs to a length of its
// own that depends on the edition, so that each edition lays its texts out
// on other pages and rows.
inline QVector<fixtures::Plant> edition(int count, const QString &name, int firstId = 1)
{
    QVector<fixtures::Plant> plants;
    for (int n = 0; n < count; ++n) {
        const int id = firstId + n;
        const QString latin = latinName(id);
        auto text = [&](const QString &field, int salt) -> fixtures::Value {
            const int length = 40 + (id * 131 + salt * 57 + name.size() * 17) % 1600;
            return QStringLiteral("%1 di %2 [%3] ").arg(field, latin, name) + QString(length, QLatin1Char('x'));
        };
        fixtures::Plant p;
        p.ID = QString::number(id);
        p.Nomelatino = latin;
        p.Nomevolgare = QStringLiteral("pianta %1").arg(id);
        p.Principiattivi = text(QStringLiteral("Principi"), 1);
        p.Proprieta = text(QStringLiteral("Proprietà"), 2);
        p.Indicazioni = text(QStringLiteral("Indicazioni"), 3);
        p.Posologia = text(QStringLiteral("Posologia"), 4);
        p.TCM = text(QStringLiteral("TCM"), 5);
        plants.append(p);
    }
    return plants;
}

// Whether a long text shown beside `latin` is that plant's (empty text:
// nothing shown, which is never a mix).
inline bool textOfPlant(const QString &text, const QString &latin)
{
    return text.isEmpty() || text.contains(QStringLiteral(" di %1 [").arg(latin));
}

// The archive file the plants make, as bytes.
inline QByteArray databaseBytes(const QVector<fixtures::Plant> &plants)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("edizione.mdb"));
    QString error;
    if (!fixtures::writePlantDb(path, plants, fixtures::kDefaultPassword, &error))
        qFatal("%s", qPrintable(error));
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` into the file as cp does: the same inode, cut to nothing
// and written again.
inline bool copyInPlace(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), std::size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

// Writes `bytes` beside the file and renames them over it.
inline bool renameOver(const QString &path, const QByteArray &bytes)
{
    const QString next = path + QStringLiteral(".nuovo");
    QFile f(next);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) == 0;
}

} // namespace editions
