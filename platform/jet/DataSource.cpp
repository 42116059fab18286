#include "DataSource.h"

#include "Database.h"
#include "JetHeader.h"
#include "Messages.h"

namespace jet {

namespace {
QString foldedFieldName(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}
} // namespace

// ---- Recordset -------------------------------------------------------------

bool Recordset::BOF() const { return m_bof; }
bool Recordset::EOF_() const { return m_eof; }
int Recordset::RecordCount() const { return int(m_sel.rowIds.size()); }

void Recordset::notify()
{
    if (m_owner)
        emit m_owner->moved();
}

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

bool Recordset::FindFirst(const QString &criterion)
{
    if (!m_db || m_sel.rowIds.isEmpty())
        return false;
    QSet<qint64> matching;
    QString error;
    if (!m_db->matchingRows(m_sel.table, criterion, &matching, &error)) {
        if (m_owner)
            m_owner->reportError(error);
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
    return m_index.value(foldedFieldName(name), -1);
}

Value Recordset::read(int row, int field, bool *readable) const
{
    if (m_allRows && !m_unreadRows.contains(row))
        return (*m_allRows)[row][field];
    Value v;
    QString error;
    if (!m_db->value(m_sel.table, m_sel.rowIds[row], m_sel.columns[field], &v, &error)) {
        if (m_owner)
            m_owner->reportError(error);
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
    return field(name).value_or(QString());
}

Value Recordset::value(int row, const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0 || row < 0 || row >= m_sel.rowIds.size())
        return std::nullopt;
    return read(row, i);
}

QVector<Value> Recordset::columnValues(const QString &name) const
{
    QVector<Value> values;
    const int i = fieldIndex(name);
    if (i < 0)
        return values;
    values.reserve(m_sel.rowIds.size());
    for (int row = 0; row < m_sel.rowIds.size(); ++row)
        values.append(read(row, i));
    return values;
}

const QVector<QVector<Value>> &Recordset::rows() const
{
    if (!m_allRows) {
        QVector<QVector<Value>> all;
        all.reserve(m_sel.rowIds.size());
        QVector<Value> values;
        QString error;
        for (int row = 0; row < m_sel.rowIds.size(); ++row) {
            if (!m_db->row(m_sel.table, m_sel.rowIds[row], m_sel.columns, &values, &error)) {
                if (m_owner)
                    m_owner->reportError(error);
                values.clear();
                values.resize(m_sel.fields.size());
                m_unreadRows.insert(row);
            }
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
    const QString password = passwordFromConnect(Connect);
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
    }
    return run();
}

bool DataSource::Refresh()
{
    if (!m_db || DatabaseName != m_openedName || passwordFromConnect(Connect) != m_openedPassword)
        return open();
    return run();
}

void DataSource::setDatabase(std::shared_ptr<Database> db)
{
    m_db = std::move(db);
    m_openedName = DatabaseName;
    m_openedPassword = passwordFromConnect(Connect);
}

bool DataSource::run()
{
    Database::Selection result;
    QString error;
    if (!m_db->select(RecordSource, &result, &error)) {
        reportError(error); // the previous result stays in place
        return false;
    }
    m_error.clear();
    m_rs.assign(std::move(result), m_db);
    emit refreshed();
    emit moved();
    return true;
}

} // namespace jet
