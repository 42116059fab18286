#pragma once
// The system catalog MSysObjects: its definition (always on page 2) and
// its rows, one per container and one per table.
#include "JetRow.h"
#include "JetTableDef.h"

#include <QString>
#include <QVector>

namespace jet::detail {

StoredTable catalogTable();

struct CatalogEntry {
    QString name;
    uint32_t definitionPage;
};

// Rows of the catalog for the given user tables.
QVector<QVector<Cell>> catalogRows(const StoredTable &catalog,
                                   const QVector<CatalogEntry> &userTables,
                                   double creationDate);

} // namespace jet::detail
