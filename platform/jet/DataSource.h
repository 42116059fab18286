#pragma once
// Data1: the plant window's data source over a Jet file. It holds the
// three settings the window gives it, runs the record source (a query in
// the Access engine's dialect), and offers one cursor over the ordered
// result. Opening and re-running cost what the query needs: the table's
// short fields are loaded once, long texts are read row by row when shown.
//
// Cursor rules: an empty result has both BOF and EOF true; moving past
// either end leaves the cursor on no row with BOF or EOF true; a further
// move in the same direction stays there.
//
// The file may be replaced while it is open, copied over in place or
// renamed over. The data source never mixes two versions: a long text is
// kept only if the file was not written before it was read whole, and
// once the data source notices the change (a read, a run, or
// checkForUpdate()) it reopens the file, runs its record source again and
// says so once through updated().
#include "Database.h" // an opened Jet file and the engine that runs its queries
#include "TableData.h"  // Value: one value of a row, text or Null (nullopt)

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

#include "FileStamp.h"

namespace jet {

class DataSource;

// The cursor holds the result's row ids only. A value is read when it is
// asked for and kept while the cursor stays on its row: a long text is
// read for the row that shows it, never for the whole result.
class Recordset {
public:
    bool BOF() const;
    bool EOF_() const; // EOF is a C library macro; the name keeps the engine's meaning
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    int RecordCount() const;
    // Criterion in the engine's dialect, e.g. [NomeLatino] = "Zea mays".
    // Positions on the first matching row in result order; returns false
    // (cursor unchanged) when no row matches or the criterion is refused.
    bool FindFirst(const QString &criterion);
    // Field of the current row by name, case-insensitive (accents included).
    // Only valid while the cursor stands on a row; Null is nullopt. A value
    // that cannot be read (a damaged file) is reported through the data
    // source's failed() and comes back as Null.
    Value field(const QString &name) const;
    // Display value: the text, or empty text for Null or no current row.
    QString text(const QString &name) const;
    bool hasCurrentRow() const { return !BOF() && !EOF_(); }
    int position() const { return m_pos; } // -1 before first, size() after last
    const QStringList &fieldNames() const { return m_sel.fields; }

    // A field of any row of the result, by its position, without moving
    // the cursor (a list shows every row's name this way).
    Value value(int row, const QString &name) const;
    // One field of every row, in result order.
    QVector<Value> columnValues(const QString &name) const;
    // Every value of every row: reads every long text of the result. For
    // callers that want it all at once; a list or a sheet needs far less.
    const QVector<QVector<Value>> &rows() const;

private:
    friend class DataSource;
    void notify();
    void moveTo(int row);
    int fieldIndex(const QString &name) const;
    void assign(Database::Selection &&selection, std::shared_ptr<Database> db);
    // A value of the result; a failure is reported, comes back as Null
    // and clears *readable.
    Value read(int row, int field, bool *readable = nullptr) const;

    Database::Selection m_sel;
    QHash<QString, int> m_index; // folded field name -> field
    int m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
    std::shared_ptr<Database> m_db;
    DataSource *m_owner = nullptr; // told of every move and of read failures
    // The current row's values read so far.
    mutable int m_cachedRow = -1;
    mutable QVector<Value> m_cache;
    mutable QVector<bool> m_cached;
    mutable std::optional<QVector<QVector<Value>>> m_allRows;
    // Rows of m_allRows that could not be read: their Nulls stand for
    // nothing, so a read of them goes to the file again and fails again.
    mutable QSet<int> m_unreadRows;
};

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

    QString DatabaseName;
    QString Connect;      // ";PWD=..." as the Access engine takes it
    QString RecordSource;

    // Opens the database (once) and runs RecordSource. On failure returns
    // false, keeps the previous result and lastError() holds an Italian message.
    bool open();
    // Re-runs RecordSource; the cursor stands on the first row after it.
    bool Refresh();
    bool isOpen() const;

    // When the file was written, or another file put in its place, since
    // it was opened: reopens it, re-runs RecordSource with the cursor on
    // the row it stood on (found by its row key) when that row is still
    // there, else on the first, and emits updated(). A file still being
    // written is looked at again shortly; one that cannot be read is
    // reported once through updateFailed(), and the cursor keeps the rows
    // read before. True when it reopened the file.
    bool checkForUpdate();
    // The field that names a row in every version of the file (the plant
    // window's ID). Without one an update leaves the cursor on the first row.
    void setRowKey(const QString &field) { m_rowKey = field; }

    // The cursor (the engine's Recordset). Its moves emit moved().
    jet::Recordset &recordset() { return m_rs; }
    const jet::Recordset &recordset() const { return m_rs; }

    QString lastError() const { return m_error; }

    // Uses an already opened database (tests build tables in memory); the
    // next open() or Refresh() runs RecordSource against it.
    void setDatabase(std::shared_ptr<Database> db);
    std::shared_ptr<Database> database() const { return m_db; }

signals:
    void moved();     // the cursor changed position
    void refreshed(); // the result was replaced (open, Refresh or an update)
    void failed(const QString &message);
    void updated();   // a new version of the file was opened, after refreshed()
    // A new version of the file cannot be read; said once for each version,
    // also when no call of the caller's was under way (a look taken later).
    void updateFailed(const QString &message);

private:
    friend class Recordset;
    bool run(bool keepRow);
    bool reopen(bool keepRow);
    void show(Database::Selection &&result, bool keepRow);
    void reportError(const QString &message);
    // A read of the cursor failed: a file written since it was opened is
    // read again as it now is, anything else is reported.
    void readFailed(const QString &message);
    Recordset m_rs;
    std::shared_ptr<Database> m_db;
    QString m_openedName;
    QString m_openedPassword;
    QString m_error;
    QString m_rowKey;
    // A version of the file found unreadable and reported: not tried again.
    std::optional<std::optional<FileStamp>> m_unreadable;
    bool m_checkQueued = false;
};

} // namespace jet
