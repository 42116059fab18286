#pragma once
// A table of the database as the in-memory engine holds it: its columns
// and their SQL names, the folded copies searches keep, and the
// statements cursors reuse.
//
// No text of the file or of a query ever names an SQL object: the table
// is t<number>; a column's text is c<i>, a long value's reference r<i>
// (its text is read from the file by jet_long() only where a query uses
// it), and Number and Date columns keep their numeric key in k<i>.
#include "FoldAhead.h"
#include "FoldedColumn.h"
#include "TableData.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <map>
#include <memory>

struct sqlite3_stmt;

namespace jet {

// A name as names compare: case and Unicode composition ignored.
QString foldedName(const QString &name);

struct EngineTable {
    QString name;    // as the file spells it
    QString sqlName; // t<number>
    int number = 0;  // also the table's index in the database's list
    QVector<ColumnInfo> columns;
    QHash<QString, int> byFoldedName;

    // The folded copy of a column, made when a pattern first searches it
    // (or ahead, pendingFolds) and kept.
    QVector<std::shared_ptr<FoldedColumn>> folded;
    std::map<int, PendingFold> pendingFolds; // by column
    QSet<int> indexed;                       // columns with a sort index

    QHash<int, sqlite3_stmt *> valueStatements; // by column: one value of one row
    sqlite3_stmt *rowStatement = nullptr;       // several values of one row
    QVector<int> rowColumns;

    EngineTable() = default;
    EngineTable(const EngineTable &) = delete;
    EngineTable &operator=(const EngineTable &) = delete;
    ~EngineTable();

    int column(const QString &field) const { return byFoldedName.value(foldedName(field), -1); }
    bool numeric(int i) const
    {
        return columns[i].kind == ColumnKind::Number || columns[i].kind == ColumnKind::Date;
    }
    // SQL for a column's stored value (a long value's reference), its
    // text, its text folded, and a row's part of its folded copy.
    QString stored(int i) const;
    QString text(int i) const;
    QString foldedText(int i) const;
    QString foldedCopy(int i) const;
};

} // namespace jet
