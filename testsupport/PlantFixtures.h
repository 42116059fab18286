#pragma once
// Small plant databases for tests, written with our Jet writer into the
// build tree: the table foglioprincipale with its fifteen fields.
//
//   fixtures::writePlantDb(dir.filePath("p.mdb"), {
//       {.ID = "1", .Nomelatino = "Zea mays", .Indicazioni = "diuretico"},
//       {.ID = "2", .Nomelatino = "Achillea millefolium"},
//   });
#include "platform/jet/writer/JetWriter.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace fixtures {

using Value = std::optional<QString>; // nullopt is Null

// One plant; every field may be Null. ID is a Long column (decimal text).
struct Plant {
    Value ID;
    Value Nomevolgare;
    Value Nomelatino;
    Value Famiglia;
    Value Habitat;
    Value Sapore;
    Value Partiusate;
    Value Principiattivi;
    Value Elementoprincipale;
    Value Elementisecondari;
    Value Proprieta; // the field Proprietà
    Value Indicazioni;
    Value Posologia;
    Value TCM;
    Value path;
};

inline const QString kPlantTableName = QStringLiteral("foglioprincipale");
inline const QString kDefaultPassword = QStringLiteral("tulipero");

// The fifteen field names in table order (ID ... path).
const QStringList &plantFieldNames();
// The fifteen columns: ID long; Principiattivi, Proprietà, Indicazioni,
// Posologia, TCM memo; the others text.
QVector<jet::Column> plantColumns();

QVector<Value> toRow(const Plant &plant);
jet::Table plantTable(const QVector<Plant> &plants);
// Raw rows of fifteen values each, in table order.
jet::Table plantTableFromRows(const QVector<QVector<Value>> &rows);

// Writes a database holding only foglioprincipale. Returns false with the
// writer's message in *error on failure.
bool writePlantDb(const QString &path, const QVector<Plant> &plants,
                  const QString &password = kDefaultPassword, QString *error = nullptr);
// Same with every writer option (e.g. a fixed creation time).
bool writePlantDb(const QString &path, const QVector<Plant> &plants,
                  const jet::WriteOptions &options, QString *error);

// A handful of realistic plants (accents, Nulls, long texts), for tests
// that need "some" data rather than a particular case.
QVector<Plant> samplePlants();

} // namespace fixtures
