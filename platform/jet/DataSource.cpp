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
int Recordset::RecordCount() const { return int(m_rows.size()); }

void Recordset::notify()
{
    if (m_owner)
        emit m_owner->moved();
}

void Recordset::MoveFirst()
{
    if (!m_rows.isEmpty()) {
        m_pos = 0;
        m_bof = m_eof = false;
    }
    notify();
}

void Recordset::MoveLast()
{
    if (!m_rows.isEmpty()) {
        m_pos = int(m_rows.size()) - 1;
        m_bof = m_eof = false;
    }
    notify();
}

void Recordset::MoveNext()
{
    if (!m_eof) {
        ++m_pos;
        m_bof = false;
        if (m_pos >= m_rows.size()) {
            m_pos = int(m_rows.size());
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
    if (!m_db || m_rows.isEmpty())
        return false;
    QSet<qint64> matching;
    QString error;
    if (!m_db->matchingRows(m_table, criterion, &matching, &error)) {
        if (m_owner)
            m_owner->reportError(error);
        return false;
    }
    for (qsizetype i = 0; i < m_rowIds.size(); ++i) {
        if (matching.contains(m_rowIds[i])) {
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

Value Recordset::field(const QString &name) const
{
    if (!hasCurrentRow())
        return std::nullopt;
    const int i = fieldIndex(name);
    if (i < 0)
        return std::nullopt;
    return m_rows[m_pos][i];
}

QString Recordset::text(const QString &name) const
{
    return field(name).value_or(QString());
}

void Recordset::assign(Database::Result &&r, std::shared_ptr<Database> db)
{
    m_fields = r.fields;
    m_index.clear();
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const QString key = foldedFieldName(m_fields[i]);
        if (!m_index.contains(key))
            m_index.insert(key, int(i));
    }
    m_rows = std::move(r.rows);
    m_rowIds = std::move(r.rowIds);
    m_table = r.table;
    m_db = std::move(db);
    // A new result stands on its first row; an empty one on none.
    m_pos = m_rows.isEmpty() ? -1 : 0;
    m_bof = m_eof = m_rows.isEmpty();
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
    Database::Result result;
    QString error;
    if (!m_db->run(RecordSource, &result, &error)) {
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
