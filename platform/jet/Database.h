#pragma once
// An opened database: its tables are copied, on first use, into a private
// in-memory SQLite database, where the record-source queries run after
// translation from the Access dialect. Nothing is written to disk.
//
// The parts: QueryTranslator (dialect to SQL), SqlFunctions (what that
// SQL calls), EngineTable (a table as the engine holds it), FoldAhead (a
// long-value column folded on threads of its own), SqlStatement.
#include "SqlFunctions.h"
#include "SqlStatement.h"
#include "TableData.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_stmt;

namespace jet {

struct EngineTable;
struct JetHeader;

class Database : private SqlFunctionHost {
public:
    ~Database() override;
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens a Jet file; `password` is checked against the file's database
    // password. nullptr and an Italian message on failure.
    static std::shared_ptr<Database> open(const QString &path, const QString &password, QString *error);
    // Tables built in memory (tests, fuzzing): same engine, no file.
    static std::shared_ptr<Database> fromTables(const QVector<TableData> &tables);

    QStringList tableNames() const;
    const JetHeader *header() const; // nullptr for tables built in memory
    // Whether the file was written, or another file put in its place,
    // since it was opened. A value read from a file written meanwhile is
    // refused with a message that says so, never read at its old place.
    FileChange fileChange() const;

    struct Result {
        QString table;                 // the table's own name
        QStringList fields;            // in output order, as the table spells them
        QVector<ColumnKind> kinds;
        QVector<QVector<Value>> rows;
        QVector<qint64> rowIds;        // the rows' place in the table
    };
    // Runs one record-source query.
    bool run(const QString &query, Result *out, QString *error);
    // Same, handing each row over as UTF-8 cells (nullptr for Null) instead
    // of collecting it; `out` gets the table, fields and kinds only.
    using CellsFn = std::function<void(const char *const *cells, const int *sizes)>;
    bool stream(const QString &query, Result *out, const CellsFn &row, QString *error);
    // A query's rows without their values: the cursor reads each value
    // when it is asked for (value()), so a long text is read only for the
    // rows that show it.
    struct Selection {
        QString table;
        QStringList fields;
        QVector<ColumnKind> kinds;
        QVector<int> columns;  // the fields' places in the table
        QVector<qint64> rowIds; // the rows, in result order
    };
    bool select(const QString &query, Selection *out, QString *error);
    // One value of one row of a table (column as in Selection::columns).
    // False, with an Italian message, when it cannot be read: a long value
    // in a damaged part of the file.
    bool value(const QString &table, qint64 rowId, int column, Value *out, QString *error);
    // Several values of one row at once.
    bool row(const QString &table, qint64 rowId, const QVector<int> &columns, QVector<Value> *out, QString *error);
    // Row ids of `table` that satisfy a criterion such as [NomeLatino] = "x".
    bool matchingRows(const QString &table, const QString &criterion, QSet<qint64> *out, QString *error);

    // The user is about to search `field` of `table`: a long-value field's
    // folded copy is made now, on a thread of its own, so that the search
    // finds it ready (or waits only for its rest). Nothing happens for
    // other fields, or when the copy exists or is under way; a damaged
    // value is reported by the search itself.
    void prepareSearch(const QString &table, const QString &field);
    // Whether field's folded copy exists or is under way.
    bool isSearchPrepared(const QString &table, const QString &field);

private:
    Database();
    bool openEngine();
    // SqlFunctionHost
    TableSource &source() override { return *m_source; }
    FoldedColumn::Span foldedRow(int table, int column, qint64 rowId) const override;
    void functionFailed(sqlite3_context *ctx, const QString &message) override;

    bool exec(const char *sql, QString *error);
    QString engineError(const char *detail);
    // Runs `sql` with `binds`, handing each row over: the one loop every
    // listing goes through. False with an Italian message.
    bool eachRow(const QString &sql, const std::vector<SqlBind> &binds, const SqlStatement::RowFn &row,
                 QString *error);
    // The same for a prepared statement, run once more.
    bool eachRow(SqlStatement &statement, const SqlStatement::RowFn &row, QString *error);
    // False, with the message, when `sql` read long values from a file
    // that was written meanwhile.
    bool checkReads(const QString &sql, QString *error) const;

    EngineTable *table(const QString &name, QString *error);
    bool loadTable(EngineTable *t, QString *error);
    bool walkColumn(EngineTable *t, int column, const SqlStatement::RowFn &row, QString *error);
    bool columnReferences(EngineTable *t, int column, std::vector<std::optional<qint64>> *refs, QString *error);
    bool startFold(EngineTable *t, int column);
    bool ensureFolded(EngineTable *t, int column, QString *error);
    bool ensureIndex(EngineTable *t, int column, QString *error);
    struct Plan;
    bool plan(const QString &query, Plan *plan, QString *error);
    bool rowIds(const Plan &plan, QVector<qint64> *ids, QString *error);
    using StepFn = std::function<void(sqlite3_stmt *, int columns)>;
    bool execute(const QString &query, Result *out, const StepFn &step, QString *error);
    // Reads one row by its id with a statement kept for it.
    bool readRow(sqlite3_stmt *statement, qint64 rowId, int columns, QVector<Value> *out, QString *error);

    std::unique_ptr<TableSource> m_source;
    sqlite3 *m_db = nullptr;
    QHash<QString, std::shared_ptr<EngineTable>> m_tables; // by folded name
    std::vector<EngineTable *> m_byNumber; // tables by their number (t0, t1, ...)
    QString m_functionError; // set by a function of ours that failed during a statement
};

} // namespace jet
