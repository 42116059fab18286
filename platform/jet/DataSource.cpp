/*
 * Implements the lazy cursor and the data source that owns it. DataSource::run opens or reuses a
 * Database, selects only the row ids of RecordSource, and gives them to the Recordset through
 * show() and assign(). The Recordset reads each value from the Database only when it is asked for,
 * and caches the values of the row it stands on. A failed read goes back to the owner through
 * readFailed(), which either reports it or, when the file changed underneath, queues
 * checkForUpdate(). reopen() then swaps in a fresh Database and result, retries on a timer while
 * the file is still being written, and remembers a version it could not read so that version is
 * reported only once.
 */
#include "DataSource.h"

#include "Database.h"
#include "JetHeader.h"
#include "Messages.h"

#include <QTimer>

namespace jet {

namespace {
// Applies NFC first, then case folding, so a precomposed and a decomposed accented name give the
// same key while accents still tell names apart. The same function builds m_index and looks names
// up in it, so the two uses must stay identical.
QString foldedFieldName(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}
// How soon a file still being written is looked at again.
constexpr int kRecheckMs = 250;
} // namespace

// ---- Recordset -------------------------------------------------------------

bool Recordset::BOF() const { return m_bof; }
bool Recordset::EOF_() const { return m_eof; }
// This is the count of row ids only; no value is read to get it.
int Recordset::RecordCount() const { return int(m_sel.rowIds.size()); }

void Recordset::notify()
{
    if (m_owner)
        emit m_owner->moved();
}

// show() uses this to put the cursor back on the kept row. It emits nothing, because show() emits
// moved() right after.
void Recordset::moveTo(int row)
{
    m_pos = row;
    m_bof = m_eof = false;
}

// On an empty result nothing changes and both flags stay true, but moved() is still emitted.
void Recordset::MoveFirst()
{
    if (!m_sel.rowIds.isEmpty()) {
        m_pos = 0;
        m_bof = m_eof = false;
    }
    notify();
}

void Recordset::MoveLast()
{
    if (!m_sel.rowIds.isEmpty()) {
        m_pos = int(m_sel.rowIds.size()) - 1;
        m_bof = m_eof = false;
    }
    notify();
}

// At EOF only the signal fires. From BOF (position -1) the step lands on row 0. Past the last row
// the position is clamped to the row count: with 3 rows, position 2 becomes 3 and EOF becomes
// true.
void Recordset::MoveNext()
{
    if (!m_eof) {
        ++m_pos;
        m_bof = false;
        if (m_pos >= m_sel.rowIds.size()) {
            m_pos = int(m_sel.rowIds.size());
            m_eof = true;
        }
    }
    notify();
}

// This mirrors MoveNext: from EOF (position equal to the row count) it steps onto the last row,
// and below zero it clamps to -1 and sets BOF.
void Recordset::MovePrevious()
{
    if (!m_bof) {
        --m_pos;
        m_eof = false;
        if (m_pos < 0) {
            m_pos = -1;
            m_bof = true;
        }
    }
    notify();
}

// The database evaluates the criterion over the whole table and returns a set of row ids. The
// first row of this result whose id is in the set wins, so the result's order decides, not the
// table's. A refused criterion also goes through readFailed, which may queue an update instead of
// reporting.
bool Recordset::FindFirst(const QString &criterion)
{
    if (!m_db || m_sel.rowIds.isEmpty())
        return false;
    QSet<qint64> matching;
    QString error;
    if (!m_db->matchingRows(m_sel.table, criterion, &matching, &error)) {
        if (m_owner)
            m_owner->readFailed(error);
        return false;
    }
    for (qsizetype i = 0; i < m_sel.rowIds.size(); ++i) {
        if (matching.contains(m_sel.rowIds[i])) {
            m_pos = int(i);
            m_bof = m_eof = false;
            notify();
            return true;
        }
    }
    return false;
}

int Recordset::fieldIndex(const QString &name) const
{
    // Returns -1 for an unknown name; field() and value() turn that into Null.
    return m_index.value(foldedFieldName(name), -1);
}

Value Recordset::read(int row, int field, bool *readable) const
{
    // Rows already loaded by rows() are served from memory. Rows whose load failed go back to the
    // file, so the failure is reported again instead of hiding behind a Null.
    if (m_allRows && !m_unreadRows.contains(row))
        return (*m_allRows)[row][field];
    Value v;
    QString error;
    if (!m_db->value(m_sel.table, m_sel.rowIds[row], m_sel.columns[field], &v, &error)) {
        if (m_owner)
            m_owner->readFailed(error);
        // readable is only ever cleared, never set to true, so callers must start it at true.
        if (readable)
            *readable = false;
        return std::nullopt;
    }
    return v;
}

Value Recordset::field(const QString &name) const
{
    if (!hasCurrentRow())
        return std::nullopt;
    const int i = fieldIndex(name);
    if (i < 0)
        return std::nullopt;
    // Leaving the row invalidates every cached value at once. The vectors keep the size that
    // assign() gave them.
    if (m_cachedRow != m_pos) {
        m_cached.fill(false);
        m_cachedRow = m_pos;
    }
    if (!m_cached[i]) {
        // A value that could not be read is not kept: asked again, it
        // fails again rather than passing for Null.
        bool readable = true;
        m_cache[i] = read(m_pos, i, &readable);
        m_cached[i] = readable;
    }
    return m_cache[i];
}

QString Recordset::text(const QString &name) const
{
    // Null and having no current row both come back as empty text.
    return field(name).value_or(QString());
}

Value Recordset::value(int row, const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0 || row < 0 || row >= m_sel.rowIds.size())
        return std::nullopt;
    // This bypasses the current-row cache entirely.
    return read(row, i);
}

QVector<Value> Recordset::columnValues(const QString &name) const
{
    QVector<Value> values;
    const int i = fieldIndex(name);
    if (i < 0)
        return values;
    values.reserve(m_sel.rowIds.size());
    // Each row goes through read(), so a failing row gives Null at its place plus a report, and
    // the other rows are still read.
    for (int row = 0; row < m_sel.rowIds.size(); ++row)
        values.append(read(row, i));
    return values;
}

const QVector<QVector<Value>> &Recordset::rows() const
{
    // Built once per result and kept until assign() resets it. A row that fails is padded with
    // Nulls up to the field count, so every row has the same width.
    if (!m_allRows) {
        QVector<QVector<Value>> all;
        all.reserve(m_sel.rowIds.size());
        QVector<Value> values;
        QString error;
        for (int row = 0; row < m_sel.rowIds.size(); ++row) {
            if (!m_db->row(m_sel.table, m_sel.rowIds[row], m_sel.columns, &values, &error)) {
                if (m_owner)
                    m_owner->readFailed(error);
                values.clear();
                values.resize(m_sel.fields.size());
                m_unreadRows.insert(row);
            }
            // Database::row clears and resizes its output, so the moved-from vector can be reused
            // on the next row.
            all.append(std::move(values));
        }
        m_allRows = std::move(all);
    }
    return *m_allRows;
}

void Recordset::assign(Database::Selection &&selection, std::shared_ptr<Database> db)
{
    m_sel = std::move(selection);
    m_index.clear();
    for (qsizetype i = 0; i < m_sel.fields.size(); ++i) {
        const QString key = foldedFieldName(m_sel.fields[i]);
        // When two field names fold to the same key, the first one keeps it: "Nome" and "NOME"
        // both find field 0.
        if (!m_index.contains(key))
            m_index.insert(key, int(i));
    }
    m_db = std::move(db);
    m_cache = QVector<Value>(m_sel.fields.size());
    m_cached = QVector<bool>(m_sel.fields.size(), false);
    m_cachedRow = -1;
    m_allRows.reset();
    m_unreadRows.clear();
    // A new result stands on its first row; an empty one on none.
    m_pos = m_sel.rowIds.isEmpty() ? -1 : 0;
    m_bof = m_eof = m_sel.rowIds.isEmpty();
}

// ---- DataSource ------------------------------------------------------------

DataSource::DataSource(QObject *parent) : QObject(parent)
{
    // Gives the cursor the object it tells about moves and read failures.
    m_rs.m_owner = this;
}

DataSource::~DataSource() = default;

bool DataSource::isOpen() const { return m_db != nullptr; }

void DataSource::reportError(const QString &message)
{
    m_error = message;
    emit failed(message);
}

bool DataSource::open()
{
    return run(false);
}

bool DataSource::Refresh()
{
    return run(false);
}

void DataSource::setDatabase(std::shared_ptr<Database> db)
{
    m_db = std::move(db);
    // Marks the given database as already opened with the current name and password, so run() uses
    // it instead of opening the file.
    m_openedName = DatabaseName;
    m_openedPassword = passwordFromConnect(Connect);
}

bool DataSource::checkForUpdate()
{
    // Cleared first, so a read failure during this check can queue another one.
    m_checkQueued = false;
    if (!m_db || m_db->fileChange() == FileChange::None)
        return false;
    return run(true);
}

void DataSource::readFailed(const QString &message)
{
    if (!m_db || m_db->fileChange() == FileChange::None) {
        reportError(message);
        return;
    }
    // Not now: the reader is in the middle of the old result.
    if (!m_checkQueued) {
        m_checkQueued = true;
        QMetaObject::invokeMethod(this, [this] { checkForUpdate(); }, Qt::QueuedConnection);
    }
}

bool DataSource::run(bool keepRow)
{
    const QString password = passwordFromConnect(Connect);
    // A different name or password means a different file, so a new database is opened. The stamp
    // of an unreadable version belonged to the old file and is dropped.
    if (!m_db || DatabaseName != m_openedName || password != m_openedPassword) {
        QString error;
        std::shared_ptr<Database> db = Database::open(DatabaseName, password, &error);
        if (!db) {
            reportError(error);
            return false;
        }
        m_db = std::move(db);
        m_openedName = DatabaseName;
        m_openedPassword = password;
        m_unreadable.reset();
    } else if (m_db->fileChange() != FileChange::None) {
        // Same file, but written since it was opened: it is reopened instead of queried in its old
        // state.
        return reopen(keepRow);
    }
    Database::Selection result;
    QString error;
    if (!m_db->select(RecordSource, &result, &error)) {
        // A query that met the file being written did not fail: the file
        // is read again as it now is.
        if (m_db->fileChange() != FileChange::None)
            return reopen(keepRow);
        reportError(error); // the previous result stays in place
        return false;
    }
    show(std::move(result), keepRow);
    return true;
}

bool DataSource::reopen(bool keepRow)
{
    // Taken before opening, so a write during the open shows up when this is compared with the
    // stamp taken after.
    const std::optional<FileStamp> before = FileStamp::ofPath(m_openedName);
    if (m_unreadable && *m_unreadable == before)
        return false; // this version cannot be read, and the user was told
    QString error;
    Database::Selection result;
    std::shared_ptr<Database> db = Database::open(m_openedName, m_openedPassword, &error);
    // The new result is accepted only if the new database saw no change while selecting. Otherwise
    // the old database and result stay in place.
    if (db && db->select(RecordSource, &result, &error) && db->fileChange() == FileChange::None) {
        m_db = std::move(db);
        m_unreadable.reset();
        show(std::move(result), keepRow);
        emit updated();
        return true;
    }
    const std::optional<FileStamp> after = FileStamp::ofPath(m_openedName);
    // A stamp that moved, or a change seen by the new database, means the writer is still at work.
    if (after != before || (db && db->fileChange() != FileChange::None)) {
        // Still being written: looked at again once the writer is further on.
        m_error = msg::fileChanged(m_openedName);
        QTimer::singleShot(kRecheckMs, this, [this] { checkForUpdate(); });
        return false;
    }
    // The file is stable but cannot be read. Its stamp is remembered, so later calls return early
    // without another updateFailed.
    m_unreadable = after;
    m_error = error;
    emit updateFailed(error);
    return false;
}

void DataSource::show(Database::Selection &&result, bool keepRow)
{
    // The row the cursor stands on, by its key, in the new result.
    Value key;
    // The key is read from the old result before assign() replaces it. Without a row key or a
    // current row, the cursor stays where assign() put it, on the first row.
    if (keepRow && !m_rowKey.isEmpty() && m_rs.hasCurrentRow())
        key = m_rs.field(m_rowKey);
    m_error.clear();
    m_rs.assign(std::move(result), m_db);
    if (key) {
        // This reads the key of every row, and the first equal value wins.
        const QVector<Value> keys = m_rs.columnValues(m_rowKey);
        if (const qsizetype at = keys.indexOf(key); at >= 0)
            m_rs.moveTo(int(at));
    }
    // refreshed() comes before moved(), so listeners see the new result before the position.
    emit refreshed();
    emit moved();
}

} // namespace jet
