/*
 * Loads the tables of a Jet file, or of tables built in memory, into a private in-memory SQLite
 * engine and answers queries in the Access dialect with it. table() and loadTable() copy a table
 * in on first use: short values as text with numeric sort keys, long values as references that the
 * source resolves later. plan() parses a query, translates it with QueryTranslator, and makes sure
 * the folded copies and sort index it needs exist. From there the answer is either a list of row
 * ids (select, matchingRows) whose values are read later by row or value, or rows handed to a
 * callback (execute, run, stream). Any answer that read long values from the file is kept only if
 * the source reports the file unchanged afterwards.
 */
#include "Database.h"

#include "AccessQuery.h"
#include "AccessText.h"
#include "EngineTable.h"
#include "FoldedColumn.h"
#include "JetFile.h"
#include "MemorySource.h"
#include "Messages.h"
#include "QueryTranslator.h"

#include <sqlite3.h>

#include <atomic>

namespace jet {

Database::Database() = default;

Database::~Database()
{
    // Folds still running read the file through the source: stop them
    // all before waiting for any, and before either goes.
    for (const std::shared_ptr<EngineTable> &t : std::as_const(m_tables))
        for (auto &[column, pending] : t->pendingFolds)
            pending.cancel();
    // The tables, with their pending folds, go before the engine is closed.
    m_tables.clear();
    if (m_db)
        sqlite3_close(m_db);
}

bool Database::openEngine()
{
    // Opened without the connection mutex, so this connection must not be used from two threads at
    // once.
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and that connection still has
        // to be closed.
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // Sorting and temporary results stay in memory too.
    sqlite3_exec(m_db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    // The functions that translated queries call are registered with this Database as their
    // context.
    registerSqlFunctions(m_db, this);
    return true;
}

FoldedColumn::Span Database::foldedRow(int number, int column, qint64 rowId) const
{
    // A bounds-checked lookup by table number (an index into m_byNumber) and column. An unknown
    // table, a column out of range, or a column not yet folded gives an empty Span instead of a
    // failure.
    const EngineTable *t = number >= 0 && std::size_t(number) < m_byNumber.size() ? m_byNumber[std::size_t(number)]
                                                                                   : nullptr;
    const FoldedColumn *f = t && column >= 0 && column < t->folded.size() ? t->folded[column].get() : nullptr;
    return f ? f->row(rowId) : FoldedColumn::Span{};
}

void Database::functionFailed(sqlite3_context *ctx, const QString &message)
{
    // The message is kept so engineError() can report it in place of the engine's generic text.
    // Then the SQL call is made to fail.
    m_functionError = message;
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

QString Database::engineError(const char *detail)
{
    // A function of ours that failed has said why, in the user's words.
    QString message = m_functionError.isEmpty() ? msg::engine(QString::fromUtf8(detail ? detail : "?")) : m_functionError;
    // Cleared once used, so it cannot attach to a later, unrelated failure.
    m_functionError.clear();
    return message;
}

bool Database::exec(const char *sql, QString *error)
{
    // Cleared first, so a message left by an earlier call is not reported for this one.
    m_functionError.clear();
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        *error = engineError(err);
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool Database::eachRow(const QString &sql, const std::vector<SqlBind> &binds, const SqlStatement::RowFn &row,
                       QString *error)
{
    SqlStatement st;
    if (!st.prepare(m_db, sql, binds, error))
        return false;
    return eachRow(st, row, error);
}

bool Database::eachRow(SqlStatement &statement, const SqlStatement::RowFn &row, QString *error)
{
    // Any final step code other than SQLITE_DONE counts as a failure.
    if (statement.each(row) != SQLITE_DONE) {
        *error = engineError(sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

std::shared_ptr<Database> Database::open(const QString &path, const QString &password, QString *error)
{
    std::unique_ptr<JetFile> file = JetFile::open(path, password, error);
    if (!file)
        return nullptr;
    std::shared_ptr<Database> db(new Database);
    db->m_source = std::move(file);
    // If the engine cannot be opened, returning drops the Database together with the file it owns.
    if (!db->openEngine()) {
        *error = msg::engine(QStringLiteral("memoria insufficiente"));
        return nullptr;
    }
    return db;
}

std::shared_ptr<Database> Database::fromTables(const QVector<TableData> &tables)
{
    std::shared_ptr<Database> db(new Database);
    db->m_source = std::make_unique<MemorySource>(tables);
    // Returns null without an error text when the engine cannot be opened.
    return db->openEngine() ? db : nullptr;
}

QStringList Database::tableNames() const
{
    return m_source->tableNames();
}

FileChange Database::fileChange() const
{
    return m_source->change(true);
}

const JetHeader *Database::header() const
{
    // Null for a source that is not a Jet file, such as tables built in memory.
    const auto *file = dynamic_cast<const JetFile *>(m_source.get());
    return file ? &file->header() : nullptr;
}

// ---- tables, loaded on first use ----------------------------------------

EngineTable *Database::table(const QString &name, QString *error)
{
    // Tables are keyed by folded name, so "piante" and "Piante" share one loaded copy. t->name
    // keeps the source's own spelling for reading and messages.
    const QString key = foldedName(name);
    if (auto it = m_tables.constFind(key); it != m_tables.constEnd())
        return it->get();
    QString exact;
    for (const QString &candidate : m_source->tableNames()) {
        if (foldedName(candidate) == key) {
            exact = candidate;
            break;
        }
    }
    if (exact.isEmpty()) {
        *error = msg::tableMissing(name);
        return nullptr;
    }
    auto t = std::make_shared<EngineTable>();
    t->name = exact;
    t->number = int(m_byNumber.size());
    // The engine name comes from the table's position in m_byNumber, so the file's table names
    // never appear in SQL.
    t->sqlName = QStringLiteral("t%1").arg(t->number);
    // A failed table is not registered, and its number is not used up, so the next attempt reuses
    // the same number and engine name.
    if (!loadTable(t.get(), error))
        return nullptr;
    m_tables.insert(key, t);
    m_byNumber.push_back(t.get());
    return t.get();
}

// Copies the table's short values, and its long values' references, into
// the engine in one transaction; nothing is left of a table that fails.
bool Database::loadTable(EngineTable *t, QString *error)
{
    SqlStatement insert;
    QString failure;
    bool begun = false;
    // Runs once, before any row. It lays out one stored column per field, then a k<i> sort-key
    // column for each numeric field. For fields Nome (text) and Altezza (numeric), the columns are
    // stored(0), stored(1), k1; onRow binds in that same order.
    auto onColumns = [&](const QVector<ColumnInfo> &columns) {
        t->columns = columns;
        t->folded = QVector<std::shared_ptr<FoldedColumn>>(columns.size());
        QStringList stored;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (!t->byFoldedName.contains(foldedName(columns[i].name)))
                t->byFoldedName.insert(foldedName(columns[i].name), int(i));
            stored << t->stored(int(i));
        }
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (t->numeric(int(i)))
                stored << QStringLiteral("k%1").arg(i);
        // A table without fields still needs one column for CREATE TABLE to be valid; onRow binds
        // Null to it.
        if (stored.isEmpty())
            stored << QStringLiteral("unused");
        const QByteArray create = QStringLiteral("CREATE TABLE %1(%2)").arg(t->sqlName, stored.join(u',')).toUtf8();
        if (!exec(create.constData(), &failure) || !exec("BEGIN", &failure))
            return;
        begun = true;
        QStringList marks;
        for (qsizetype i = 0; i < stored.size(); ++i)
            marks << QStringLiteral("?");
        // If prepare fails, the statement stays empty and failure is set, so onRow returns at once
        // for every row.
        insert.prepare(m_db, QStringLiteral("INSERT INTO %1(%2) VALUES(%3)").arg(t->sqlName, stored.join(u','), marks.join(u',')),
                       {}, &failure);
    };
    auto onRow = [&](const RowCells &cells) {
        sqlite3_stmt *st = insert.get();
        // After the first failure, the remaining rows are skipped while the source still reads
        // them; the rollback below discards what was inserted.
        if (!st || !failure.isEmpty())
            return;
        const std::size_t n = cells.text.size();
        int param = 1;
        // Long values are stored as their reference (cells.refs), not their text. SQLITE_STATIC
        // means the text is not copied, which works because the step runs inside this same
        // callback.
        for (std::size_t i = 0; i < n; ++i, ++param) {
            if (cells.null[i])
                sqlite3_bind_null(st, param);
            else if (t->columns[qsizetype(i)].longValue)
                sqlite3_bind_int64(st, param, cells.refs[i]);
            else
                sqlite3_bind_text(st, param, cells.text[i].data(), int(cells.text[i].size()), SQLITE_STATIC);
        }
        // The second pass binds the numeric keys. The parameter number carries on after the stored
        // columns, matching the k<i> columns.
        for (std::size_t i = 0; i < n; ++i) {
            if (!t->numeric(int(i)))
                continue;
            if (cells.null[i])
                sqlite3_bind_null(st, param);
            else
                sqlite3_bind_double(st, param, cells.keys[i]);
            ++param;
        }
        if (n == 0)
            sqlite3_bind_null(st, 1);
        if (insert.each([](sqlite3_stmt *) {}) != SQLITE_DONE)
            failure = msg::engine(QString::fromUtf8(sqlite3_errmsg(m_db)));
    };
    QString readError;
    const bool read = m_source->readTable(t->name, onColumns, onRow, &readError);
    // Finalized before the transaction ends.
    insert.finalize();
    if (begun) {
        QString ignored;
        exec((read && failure.isEmpty()) ? "COMMIT" : "ROLLBACK", &ignored);
    }
    if (read && failure.isEmpty())
        return true;
    // The created table is dropped, so a later attempt can create the same engine name again.
    if (begun) {
        QString ignored;
        exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(t->sqlName).toUtf8().constData(), &ignored);
    }
    *error = !read ? readError : failure;
    return false;
}

bool Database::ensureIndex(EngineTable *t, int column, QString *error)
{
    // A negative column means there is no sort column to index.
    if (column < 0 || t->indexed.contains(column))
        return true;
    // An index on the sort key, made the first time a query sorts by it,
    // lets every later listing walk the rows in order instead of sorting
    // whole rows (with their long texts) again.
    const QString key = t->numeric(column) ? QStringLiteral("k%1").arg(column) : t->text(column) + QStringLiteral(" COLLATE access");
    const QByteArray sql = QStringLiteral("CREATE INDEX %1_i%2 ON %1(%3)").arg(t->sqlName).arg(column).arg(key).toUtf8();
    if (!exec(sql.constData(), error))
        return false;
    if (t->columns[column].longValue && !m_source->unchanged(error)) {
        QString ignored;
        exec(QStringLiteral("DROP INDEX %1_i%2").arg(t->sqlName).arg(column).toUtf8().constData(), &ignored);
        return false;
    }
    t->indexed.insert(column);
    return true;
}

// ---- folded copies, for searches ----------------------------------------

bool Database::walkColumn(EngineTable *t, int column, const SqlStatement::RowFn &row, QString *error)
{
    m_functionError.clear();
    // Rows must arrive as row ids 1, 2, 3 and so on, with no gaps. With ids 1, 2, 4, the check
    // fails at 4, the callback stops being called, and the walk fails.
    qint64 expected = 1;
    bool inOrder = true;
    const QString sql = QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(t->stored(column), t->sqlName);
    const bool walked = eachRow(sql, {}, [&](sqlite3_stmt *st) {
        // A folded copy finds a row's part by its row id.
        inOrder = inOrder && sqlite3_column_int64(st, 0) == expected++;
        if (inOrder)
            row(st);
    }, error);
    if (walked && !inOrder) {
        *error = msg::engine(QStringLiteral("righe non in ordine"));
        return false;
    }
    return walked;
}

bool Database::columnReferences(EngineTable *t, int column, std::vector<std::optional<qint64>> *refs, QString *error)
{
    // One entry per row in row-id order, with nullopt for Null, so positions still line up with
    // row ids.
    return walkColumn(t, column, [refs](sqlite3_stmt *st) {
        if (sqlite3_column_type(st, 1) == SQLITE_NULL)
            refs->push_back(std::nullopt);
        else
            refs->push_back(sqlite3_column_int64(st, 1));
    }, error);
}

// Lets a long-text column start folding in the background as soon as the field is chosen, so the
// later search only waits for the rest. Errors are ignored here; the search reports them itself.
void Database::prepareSearch(const QString &tableName, const QString &field)
{
    QString error;
    EngineTable *t = table(tableName, &error);
    const int column = t ? t->column(field) : -1;
    if (column >= 0 && t->columns[column].longValue && !t->folded[column])
        startFold(t, column); // short texts fold in no time at the search itself
}

bool Database::isSearchPrepared(const QString &tableName, const QString &field)
{
    QString error;
    auto *t = table(tableName, &error);
    const int column = t ? t->column(field) : -1;
    // True when the copy is ready or a fold is under way.
    return column >= 0 && (t->folded[column] || t->pendingFolds.count(column));
}

bool Database::startFold(EngineTable *t, int column)
{
    if (t->pendingFolds.count(column))
        return true;
    // With no reader for other threads (a source built in memory), or no references, no fold
    // starts, and ensureFolded folds in the calling thread instead.
    std::unique_ptr<LongValueReader> first = m_source->longValueReader();
    std::vector<std::optional<qint64>> refs;
    QString error;
    if (!first || !columnReferences(t, column, &refs, &error))
        return false; // the search folds it, and says what went wrong
    // The reader factory holds a plain pointer to the source, which is why the destructor cancels
    // pending folds before the source goes.
    const TableSource *source = m_source.get();
    t->pendingFolds.emplace(column, PendingFold(refs, t->columns[column].kind, std::move(first),
                                                [source] { return source->longValueReader(); }));
    return true;
}

bool Database::ensureFolded(EngineTable *t, int column, QString *error)
{
    if (t->folded[column])
        return true;
    // A long-value column: folded in parts side by side, or already under
    // way since the user chose the field; wait for the rest.
    if (t->columns[column].longValue && startFold(t, column)) {
        const auto pending = t->pendingFolds.find(column);
        std::unique_ptr<FoldedColumn> copy = pending->second.finish(error);
        // The pending entry is removed whatever the outcome, so a failed fold is started anew next
        // time.
        t->pendingFolds.erase(pending);
        // The parts read the file on their own: their copy counts only if
        // the file was not written meanwhile.
        if (!m_source->unchanged(error) || !copy)
            return false;
        t->folded[column] = std::move(copy);
        return true;
    }
    // Made once, when a pattern first searches the column, and kept: every
    // later search of it is a plain byte search, and no other column is
    // folded for it. Each row's text is folded straight into the copy:
    // here, on this thread, for short texts and for the long values of a
    // source with no reader for other threads (tables built in memory).
    if (t->columns[column].longValue) {
        std::vector<std::optional<qint64>> refs;
        if (!columnReferences(t, column, &refs, error))
            return false;
        const ColumnKind kind = t->columns[column].kind;
        // Reads each long value in the calling thread.
        const auto read = [&](qint64 ref, QByteArray *text, QString *e) {
            return m_source->longValue(ref, kind, text, e);
        };
        // The cancel flag of this build is never set, so the fold runs to the end.
        const std::atomic<bool> never(false);
        std::unique_ptr<FoldedColumn> copy = FoldedColumn::build(refs, read, never, error);
        if (!copy || !m_source->unchanged(error))
            return false;
        t->folded[column] = std::move(copy);
        return true;
    }
    auto copy = std::make_shared<FoldedColumn>();
    // Short texts are folded straight from their stored text. Null becomes addNull(), so each row
    // keeps its position.
    const bool walked = walkColumn(t, column, [&copy](sqlite3_stmt *st) {
        if (sqlite3_column_type(st, 1) == SQLITE_NULL)
            copy->addNull();
        else
            copy->add(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), std::size_t(sqlite3_column_bytes(st, 1)));
    }, error);
    if (!walked)
        return false;
    t->folded[column] = std::move(copy);
    return true;
}

// ---- queries ----------------------------------------------------------------

// A query made ready for the engine: its table, output columns, and the
// SQL that lists the rows it yields, in order.
struct Database::Plan {
    EngineTable *table = nullptr;
    // Column numbers of the table, in output order.
    QVector<int> columns;
    QString where, order;
    // Values for the placeholders in where.
    std::vector<SqlBind> binds;
    // SELECT `what` over the rows of the result, in order.
    QString sql(const QString &what) const
    {
        QString s = QStringLiteral("SELECT %1 FROM %2").arg(what, table->sqlName);
        if (!where.isEmpty())
            s += QStringLiteral(" WHERE ") + where;
        return s + QStringLiteral(" ORDER BY ") + order;
    }
};

bool Database::plan(const QString &queryText, Plan *p, QString *error)
{
    error->clear();
    m_functionError.clear();
    std::optional<query::Select> select = query::parseSelect(queryText, error);
    if (!select)
        return false;
    EngineTable *t = table(select->table, error);
    if (!t)
        return false;

    // The translator receives the engine's expression-depth limit along with the table and the
    // error output.
    QueryTranslator tr(*t, sqlite3_limit(m_db, SQLITE_LIMIT_EXPR_DEPTH, -1), error);
    p->table = t;
    p->columns.clear();
    // A star selects every column in table order.
    if (select->star) {
        for (qsizetype i = 0; i < t->columns.size(); ++i)
            p->columns << int(i);
    } else {
        for (const QString &f : select->fields) {
            int i;
            if (!tr.field(f, &i))
                return false;
            p->columns << i;
        }
    }
    if (select->where && !tr.condition(*select->where, &p->where))
        return false;
    p->order = tr.orderBy(select->order);
    if (p->order.isEmpty())
        return false;
    // The folded copies the condition searches must exist before the SQL runs.
    for (int c : std::as_const(tr.foldedNeeded))
        if (!ensureFolded(t, c, error))
            return false;
    // The rows are short (long values are references, folded copies lie
    // outside): the sort index leads, and no sorting is needed.
    if (!ensureIndex(t, tr.firstOrderColumn, error))
        return false;
    p->binds = std::move(tr.binds);
    return true;
}

bool Database::rowIds(const Plan &p, QVector<qint64> *ids, QString *error)
{
    ids->clear();
    // Only row ids are selected, so listing costs no long-value reads beyond those the condition
    // itself makes.
    const QString sql = p.sql(p.table->sqlName + QStringLiteral(".rowid"));
    return eachRow(sql, p.binds, [ids](sqlite3_stmt *st) { ids->append(sqlite3_column_int64(st, 0)); }, error)
           && checkReads(sql, error);
}

bool Database::checkReads(const QString &sql, QString *error) const
{
    // Only SQL that calls jet_long reads long values from the file, so only then is the file
    // checked for writes during the run. A condition on short fields alone needs no check.
    return !sql.contains(QLatin1String("jet_long(")) || m_source->unchanged(error);
}

bool Database::execute(const QString &queryText, Result *out, const StepFn &step, QString *error)
{
    Plan p;
    if (!plan(queryText, &p, error))
        return false;
    EngineTable *t = p.table;
    // The row id comes first, so callers read fields from column 1 onward (run and stream use i +
    // 1).
    QStringList cols{t->sqlName + QStringLiteral(".rowid")};
    bool anyLong = false;
    for (int c : std::as_const(p.columns)) {
        cols << t->text(c);
        anyLong = anyLong || t->columns[c].longValue;
    }
    // The header is in place before the first row is handed over.
    out->table = t->name;
    out->fields.clear();
    out->kinds.clear();
    for (int c : std::as_const(p.columns)) {
        out->fields << t->columns[c].name;
        out->kinds << t->columns[c].kind;
    }
    const int n = int(p.columns.size());
    // A row whose making read the file is handed over only if the file
    // was not written meanwhile.
    QString changed;
    bool checked = false;
    // When checked is set, each row is passed on only while the source reports the file unchanged.
    // Once changed is set, later rows are skipped and handedOver turns the run into a failure with
    // that message.
    const auto each = [&](sqlite3_stmt *st) {
        if (changed.isEmpty() && (!checked || m_source->unchanged(&changed)))
            step(st, n);
    };
    const auto handedOver = [&](bool ran) {
        if (ran && !changed.isEmpty())
            *error = changed;
        return ran && changed.isEmpty();
    };
    if (!anyLong) {
        const QString sql = p.sql(cols.join(u", "));
        // Without long output columns, only the condition can call jet_long.
        checked = sql.contains(QLatin1String("jet_long("));
        return handedOver(eachRow(sql, p.binds, each, error));
    }

    // With long values the rows are listed first and read one by one
    // after: sorting them whole would hold every long text of the result
    // in memory at once.
    QVector<qint64> ids;
    if (!rowIds(p, &ids, error))
        return false;
    SqlStatement row;
    if (!row.prepare(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(cols.join(u", "), t->sqlName), {},
                     error))
        return false;
    checked = true;
    // Rows are handed over in rowIds order. The first file change or engine failure returns false,
    // possibly after some rows were already handed over.
    for (qint64 id : std::as_const(ids)) {
        sqlite3_bind_int64(row.get(), 1, id);
        if (!handedOver(eachRow(row, each, error)))
            return false;
    }
    return true;
}

// Reads no value. The table name and column numbers let the Recordset read values later through
// value() and row().
bool Database::select(const QString &queryText, Selection *out, QString *error)
{
    Plan p;
    if (!plan(queryText, &p, error))
        return false;
    Selection s;
    s.table = p.table->name;
    s.columns = p.columns;
    for (int c : std::as_const(p.columns)) {
        s.fields << p.table->columns[c].name;
        s.kinds << p.table->columns[c].kind;
    }
    if (!rowIds(p, &s.rowIds, error))
        return false;
    *out = std::move(s);
    return true;
}

bool Database::readRow(sqlite3_stmt *st, qint64 rowId, int columns, QVector<Value> *out, QString *error)
{
    out->clear();
    out->resize(columns);
    sqlite3_bind_int64(st, 1, rowId);
    // A missing row (SQLITE_DONE) still counts as success, with all values Null. The reset lets
    // the prepared statement be bound again on the next call.
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i)
            if (sqlite3_column_type(st, i) != SQLITE_NULL)
                (*out)[i] = text::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                           std::size_t(sqlite3_column_bytes(st, i)));
    } else if (rc != SQLITE_DONE) {
        *error = engineError(sqlite3_errmsg(m_db));
    }
    sqlite3_reset(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool Database::row(const QString &tableName, qint64 rowId, const QVector<int> &columns, QVector<Value> *out,
                   QString *error)
{
    error->clear();
    m_functionError.clear();
    EngineTable *t = table(tableName, error);
    if (!t)
        return false;
    // One statement for the whole row, kept while the same columns are asked for.
    if (!t->rowStatement || t->rowColumns != columns) {
        sqlite3_finalize(t->rowStatement);
        t->rowStatement = nullptr;
        QStringList cols;
        for (int c : columns) {
            // Columns are checked only when the statement is built. rowColumns is stored only
            // after success, so a cached list is always in range, and the loop below can index
            // t->columns safely.
            if (c < 0 || c >= t->columns.size()) {
                *error = msg::engine(QStringLiteral("colonna %1 inesistente").arg(c));
                return false;
            }
            cols << t->text(c);
        }
        // With no columns, NULL keeps the SQL valid, and readRow reads zero columns.
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                                   .arg(cols.isEmpty() ? QStringLiteral("NULL") : cols.join(u", "), t->sqlName)
                                   .toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &t->rowStatement, nullptr) != SQLITE_OK) {
            *error = engineError(sqlite3_errmsg(m_db));
            return false;
        }
        t->rowColumns = columns;
    }
    bool anyLong = false;
    for (int c : columns)
        anyLong = anyLong || t->columns[c].longValue;
    return readRow(t->rowStatement, rowId, int(columns.size()), out, error)
           && (!anyLong || m_source->unchanged(error));
}

bool Database::value(const QString &tableName, qint64 rowId, int column, Value *out, QString *error)
{
    error->clear();
    m_functionError.clear();
    EngineTable *t = table(tableName, error);
    if (!t)
        return false;
    if (column < 0 || column >= t->columns.size()) {
        *error = msg::engine(QStringLiteral("colonna %1 inesistente").arg(column));
        return false;
    }
    // A reference into the table's map: the statement is prepared once per column and kept for
    // later calls.
    sqlite3_stmt *&st = t->valueStatements[column];
    if (!st) {
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(t->text(column), t->sqlName).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            *error = engineError(sqlite3_errmsg(m_db));
            return false;
        }
    }
    // A long text is kept only if the file was not written before it was
    // read whole: a copy over the file puts other plants' texts at the
    // places the rows point to.
    QVector<Value> one;
    const bool ok = readRow(st, rowId, 1, &one, error)
                    && (!t->columns[column].longValue || m_source->unchanged(error));
    *out = ok ? one.value(0) : std::nullopt;
    return ok;
}

bool Database::run(const QString &queryText, Result *out, QString *error)
{
    Result r;
    auto collect = [&r](sqlite3_stmt *st, int n) {
        // Column 0 is the row id, so rowIds and rows stay parallel.
        r.rowIds.append(sqlite3_column_int64(st, 0));
        QVector<Value> row(n);
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(st, i + 1) == SQLITE_NULL)
                continue;
            const auto *txt = reinterpret_cast<const char *>(sqlite3_column_text(st, i + 1));
            row[i] = text::fromUtf8(txt, std::size_t(sqlite3_column_bytes(st, i + 1)));
        }
        r.rows.append(std::move(row));
    };
    if (!execute(queryText, &r, collect, error))
        return false;
    *out = std::move(r);
    return true;
}

bool Database::stream(const QString &queryText, Result *out, const CellsFn &row, QString *error)
{
    std::vector<const char *> cells;
    std::vector<int> sizes;
    auto forward = [&](sqlite3_stmt *st, int n) {
        cells.resize(std::size_t(n));
        sizes.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            const bool isNull = sqlite3_column_type(st, i + 1) == SQLITE_NULL;
            // Pointers stay valid only during the row callback, because the statement owns that
            // memory until its next step. Null gives nullptr, so an empty text (a valid pointer
            // with size 0) is distinguishable from Null.
            cells[std::size_t(i)] = isNull ? nullptr : reinterpret_cast<const char *>(sqlite3_column_text(st, i + 1));
            sizes[std::size_t(i)] = isNull ? 0 : sqlite3_column_bytes(st, i + 1);
        }
        row(cells.data(), sizes.data());
    };
    return execute(queryText, out, forward, error);
}

bool Database::matchingRows(const QString &tableName, const QString &criterion, QSet<qint64> *out, QString *error)
{
    error->clear();
    m_functionError.clear();
    query::ExprPtr e = query::parseCriterion(criterion, error);
    if (!e)
        return false;
    EngineTable *t = table(tableName, error);
    if (!t)
        return false;
    QueryTranslator tr(*t, sqlite3_limit(m_db, SQLITE_LIMIT_EXPR_DEPTH, -1), error);
    QString where;
    if (!tr.condition(*e, &where))
        return false;
    for (int c : std::as_const(tr.foldedNeeded))
        if (!ensureFolded(t, c, error))
            return false;
    out->clear();
    // Without ORDER BY and without a sort index: the caller gets a set and applies its own order.
    const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(t->sqlName, where);
    return eachRow(sql, tr.binds, [out](sqlite3_stmt *st) { out->insert(sqlite3_column_int64(st, 0)); }, error)
           && checkReads(sql, error);
}

} // namespace jet
