/*
 * Builds a forty-plant Jet 4 database through the plant fixtures and damages byte copies of it.
 * plantDatabase() writes the file to a temporary folder and returns its bytes. apply() then works
 * on those bytes alone: it cuts off whole 4096-byte pages, or it overwrites the page holding
 * kChainStart or the four bytes just before it. It finds kChainStart by searching for its UTF-16
 * bytes.
 */
#include "testsupport/DamagedDatabases.h"

#include "testsupport/PlantFixtures.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace damaged {

namespace {

constexpr int kPageSize = 4096; // Jet 4

QString words(int n, int seed)
{
    static const QStringList vocabulary = {"infuso", "tosse", "febbre", "radice", "foglie", "decotto", "calore",
                                           "umidità", "stomaco", "fegato", "tazza", "giorno"};
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << vocabulary[(i * 7 + seed * 13) % vocabulary.size()];
    return out.join(u' ');
}

qsizetype find(const QByteArray &file, const QString &text)
{
    // Searches for the bytes of the UTF-16 code units as held in memory, so the text is found
    // where the file stores it as plain UCS-2.
    const QByteArray ucs2(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    return file.indexOf(ucs2);
}

} // namespace

QByteArray plantDatabase()
{
    QVector<fixtures::Plant> plants;
    for (int i = 1; i <= 40; ++i) {
        fixtures::Plant p;
        p.ID = QString::number(i);
        // Two digits with a leading zero: plant 7 is named "Pianta 07".
        p.Nomelatino = QStringLiteral("Pianta %1").arg(i, 2, 10, QLatin1Char('0'));
        // Over 1024 characters: stored as plain UCS-2, one to three pages.
        p.Indicazioni = words(200 + 40 * i, i);
        p.Proprieta = words(250, i + 1);
        p.Principiattivi = words(30, i + 2);
        // Plant 7's default indications would be 480 words. They are replaced by 800 words between
        // the two markers, long enough for the three-page chain.
        if (i == 7)
            p.Indicazioni = kChainStart + words(800, 7) + kChainEnd;
        plants.append(p);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("piante.mdb"));
    // Any failure to write or read gives an empty array. The temporary folder and the file are
    // removed when dir goes out of scope, after the bytes are read.
    if (!fixtures::writePlantDb(path, plants, kPassword))
        return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool foundAtOpen(Damage damage)
{
    // Cut pages show at open; the other two damages lie inside one long text and only show when it
    // is read.
    return damage != Damage::ZeroedLongValuePage && damage != Damage::BrokenChain;
}

QByteArray apply(QByteArray file, Damage damage)
{
    switch (damage) {
    case Damage::CutOnePage:
        return file.left(file.size() - kPageSize);
    case Damage::CutFourPages:
        return file.left(file.size() - 4 * kPageSize);
    case Damage::CutEightPages:
        return file.left(file.size() - 8 * kPageSize);
    case Damage::CutAtThirtyPages:
        // Cuts at a page boundary whatever the file's length; a file of thirty pages or fewer
        // stays whole.
        return file.left(30 * kPageSize);
    case Damage::ZeroedLongValuePage: {
        const qsizetype at = find(file, kChainStart);
        // An empty array when the marker is absent.
        if (at < 0)
            return {};
        // Rounding down to the page start: a marker at byte 20000 lies on page 4, so bytes 16384
        // to 20479 are zeroed.
        std::memset(file.data() + (at / kPageSize) * kPageSize, 0, kPageSize);
        return file;
    }
    case Damage::BrokenChain: {
        // The piece starts with the address of the next one: page << 8 | row.
        const qsizetype at = find(file, kChainStart);
        if (at < 4)
            return {};
        // Points to row 200 on the marker's own page: on page 5 this gives 5 << 8 | 200 = 1480. It
        // is written in host byte order over the four bytes checked to exist above.
        const quint32 missingRow = quint32(at / kPageSize) << 8 | 200;
        std::memcpy(file.data() + at - 4, &missingRow, 4);
        return file;
    }
    }
    // Reached only for a value outside the enum, as is the "?" in name().
    return {};
}

const char *name(Damage damage)
{
    switch (damage) {
    case Damage::CutOnePage: return "cut by one page";
    case Damage::CutFourPages: return "cut by four pages";
    case Damage::CutEightPages: return "cut by eight pages";
    case Damage::CutAtThirtyPages: return "cut at thirty pages";
    case Damage::ZeroedLongValuePage: return "long-value page zeroed";
    case Damage::BrokenChain: return "long-value chain broken";
    }
    return "?";
}

QList<Damage> all()
{
    return {Damage::CutOnePage,       Damage::CutFourPages,        Damage::CutEightPages,
            Damage::CutAtThirtyPages, Damage::ZeroedLongValuePage, Damage::BrokenChain};
}

} // namespace damaged
