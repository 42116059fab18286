/*
 * Builds the SQL text that names a table's columns by position: c<i> for plain values, r<i> for
 * long-value references read through jet_long(). The destructor finalizes the statements the table
 * keeps for its cursors.
 */
#include "EngineTable.h"

#include <sqlite3.h>

namespace jet {

QString foldedName(const QString &name)
{
    // Composition first, then case, so a decomposed and a precomposed spelling of one name fold to
    // the same key.
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

EngineTable::~EngineTable()
{
    for (sqlite3_stmt *st : std::as_const(valueStatements))
        sqlite3_finalize(st);
    sqlite3_finalize(rowStatement);
}

QString EngineTable::stored(int i) const
{
    return (columns[i].longValue ? QStringLiteral("r%1") : QStringLiteral("c%1")).arg(i);
}

QString EngineTable::text(int i) const
{
    if (!columns[i].longValue)
        return QStringLiteral("c%1").arg(i);
    // The second argument is 1 only for Binary columns, e.g. a Binary column 3 gives jet_long(r3,
    // 1).
    return QStringLiteral("jet_long(r%1, %2)").arg(i).arg(columns[i].kind == ColumnKind::Binary ? 1 : 0);
}

QString EngineTable::foldedText(int i) const
{
    if (!columns[i].longValue)
        return QStringLiteral("access_fold(c%1)").arg(i);
    return QStringLiteral("jet_long(r%1, %2, 1)").arg(i).arg(columns[i].kind == ColumnKind::Binary ? 1 : 0);
}

QString EngineTable::foldedCopy(int i) const
{
    // E.g. table number 2 with sqlName t2, column 5, gives jet_folded(2, 5, t2.rowid).
    return QStringLiteral("jet_folded(%1, %2, %3.rowid)").arg(number).arg(i).arg(sqlName);
}

} // namespace jet
