#pragma once
// The demo archive's plant sheets as the herbalist writes them: one UTF-8
// text file per plant, "Campo: valore" lines, indented lines continuing
// the field above (each one a new line of the value), '#' comments.
// Besides the table's fields a sheet may describe the plant for its plate
// (PlantTraits.h); those fields stay out of the database.
#include "demo/PlantTraits.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace content {

// The table's fields in column order; ID is assigned by the generator.
const QStringList &plantFieldNames();
// Fields stored as Memo columns (long texts); the others are Text.
bool isLongField(const QString &field);
// Longest value a Text column takes.
constexpr int kTextColumnLength = 255;
// The ten constitution types the sheet's element legend knows.
const QStringList &elementTypes();

struct Plant {
    QString sourceFile; // for messages
    QStringList values; // one per plantFieldNames() entry, ID left empty
    PlantTraits traits; // what the plate draws

    QString value(const QString &field) const;
    QString latinName() const { return value(QStringLiteral("Nomelatino")); }
    QString commonName() const { return value(QStringLiteral("Nomevolgare")); }
    QString family() const { return value(QStringLiteral("Famiglia")); }
    QString photoName() const { return value(QStringLiteral("path")); }
};

// Parses one sheet. Line breaks inside a value become CR LF, as Access
// stores them in Memo fields. Returns false with an Italian message.
bool parsePlant(const QString &text, const QString &sourceFile, Plant *plant, QString *error);
bool readPlantFile(const QString &path, Plant *plant, QString *error);

// Reads every *.txt of a folder (sorted by file name) and checks the set:
// each sheet complete, names safe as file names, main element one of the
// ten types, Latin names and photo names unique. All problems are listed.
bool readPlantFolder(const QString &dir, QVector<Plant> *plants, QStringList *errors);

// A Latin name becomes the page's file name: it must stay inside html/.
bool isSafePageName(const QString &latinName, QString *why);
// The photo base name: small letters, digits, '_' and '-' only.
bool isSafePhotoName(const QString &name);

// Plants that have no page of their own; their sheets lead to this page.
const QStringList &plantsWithoutPage();
inline QString missingPageName() { return QStringLiteral("Pagina non disponibile"); }

} // namespace content
