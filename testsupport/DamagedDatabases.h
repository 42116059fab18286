#pragma once
// A plant database with long texts on long-value pages, and copies of it
// damaged the ways a file gets damaged: cut short by whole pages, a
// long-value page zeroed, a long-value chain broken.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace damaged {

// Forty plants with memo texts of one to three pages; plant 7's
// indications are one chain over three pages, from kChainStart to
// kChainEnd.
QByteArray plantDatabase();
inline const QString kChainStart = QStringLiteral("INIZIOCATENA");
inline const QString kChainEnd = QStringLiteral("FINECATENA");
inline const QString kPassword = QStringLiteral("tulipero");

enum class Damage {
    CutOnePage,
    CutFourPages,
    CutEightPages,
    CutAtThirtyPages,
    ZeroedLongValuePage, // the page that holds the start of plant 7's chain
    BrokenChain,         // the first piece of that chain points to a row that is not there
};

// Whether the damage shows when the file is opened, or only when the
// long text that lies in it is read.
bool foundAtOpen(Damage damage);

QByteArray apply(QByteArray file, Damage damage);
const char *name(Damage damage);
QList<Damage> all();

} // namespace damaged
