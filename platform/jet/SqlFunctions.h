#pragma once
// The collation and functions that translated queries call, registered
// on the engine's connection:
//
//   COLLATE access        the engine's text order (AccessText)
//   access_fold(t)        t case-folded, as Like compares it
//   access_like(f, p)     1 when the folded text f matches the pattern p,
//                         0 when not, Null when either is Null
//   jet_long(ref, kind[, folded])
//                         a long value's text (kind 1: OLE, as hexadecimal),
//                         read from the file; folded when the third
//                         argument is 1
//   jet_folded(table, column, rowid)
//                         a row's part of a column's folded copy
//
// The functions that read run on the engine's thread only.
#include "FoldedColumn.h"
#include "TableData.h"

#include <QString>

struct sqlite3;
struct sqlite3_context;

namespace jet {

// What the functions ask of the database they serve.
class SqlFunctionHost {
public:
    virtual ~SqlFunctionHost() = default;
    virtual TableSource &source() = 0;
    // A row's part of the folded copy of a column; an empty span (Null)
    // when there is no such copy or row.
    virtual FoldedColumn::Span foldedRow(int table, int column, qint64 rowId) const = 0;
    // Records why a function failed, in the user's words, and fails it.
    virtual void functionFailed(sqlite3_context *ctx, const QString &message) = 0;
};

void registerSqlFunctions(sqlite3 *db, SqlFunctionHost *host);

} // namespace jet
