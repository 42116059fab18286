#pragma once
// Fogliopriprova.mdb from the plant sheets: table foglioprincipale with
// its fifteen columns, written by the Jet 4 writer.
#include "demo/PlantSource.h"

#include <QString>
#include <QVector>

namespace content {

bool writeArchiveDatabase(const QString &path, const QVector<Plant> &plants,
                          const QString &password, QString *error);

} // namespace content
