#pragma once
// A table as read from a source: its columns and, row by row, its values
// as text (Null kept apart from empty text).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jet {

using Value = std::optional<QString>;

// How a column's text compares and sorts: as text, or by number (numbers,
// currency, yes/no, and dates, whose key is the engine's day count).
enum class ColumnKind { Text, Number, Date, Binary };

struct ColumnInfo {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    // A long value (memo, OLE): the row holds where it lies, and the value
    // is read from the file only when it is asked for.
    bool longValue = false;
};

struct TableData {
    QString name;
    QVector<ColumnInfo> columns;
    QVector<QVector<Value>> rows;
};

// One row on its way into the engine: UTF-8 texts, Null flags, for
// Number/Date columns the numeric key, and for long-value columns the
// reference that TableSource::longValue() reads. Buffers are reused row
// to row.
struct RowCells {
    std::vector<std::string> text;
    std::vector<unsigned char> null;
    std::vector<double> keys;
    std::vector<qint64> refs;
    void resize(std::size_t n)
    {
        text.resize(n);
        null.assign(n, 1);
        keys.assign(n, 0);
        refs.assign(n, 0);
    }
};

// Reads long values on a thread of its own: it shares the open file with
// the source that made it and nothing else, so it can run beside the
// source's own reads. It must not outlive that source.
class LongValueReader {
public:
    virtual ~LongValueReader() = default;
    // As TableSource::longValue, into *text.
    virtual bool read(qint64 ref, ColumnKind kind, QByteArray *text, QString *error) = 0;
};

// How the file behind a source differs from the one it opened.
enum class FileChange {
    None,
    Content,  // written since (a copy over it in place, a file cut short)
    Replaced, // its name now leads to another file (a copy renamed over it)
};

// Something that can hand over whole tables: a Jet file, or tables built
// in memory by tests.
class TableSource {
public:
    virtual ~TableSource() = default;
    // Whether the file changed since it was opened; the name is looked at
    // only with `lookAtName` (the open file alone says whether what is
    // read from it still belongs together).
    virtual FileChange change(bool lookAtName) const
    {
        Q_UNUSED(lookAtName);
        return FileChange::None;
    }
    // False, with an Italian message, when the open file was written since
    // it was opened: what was read from it may not belong together.
    virtual bool unchanged(QString *error) const
    {
        Q_UNUSED(error);
        return true;
    }
    virtual QStringList tableNames() const = 0;
    // Reads the table `name` (exact name as listed): first the columns,
    // then each row.
    using ColumnsFn = std::function<void(const QVector<ColumnInfo> &)>;
    using RowFn = std::function<void(const RowCells &)>;
    virtual bool readTable(const QString &name, const ColumnsFn &columns, const RowFn &row,
                           QString *error) = 0;
    // The value behind a reference of a long-value column, as UTF-8 text
    // (a memo) or upper-case hexadecimal (OLE), written into memory that
    // `allocate` hands out (at least the capacity asked for); *size is
    // its length. False with an Italian message when the file turns out
    // damaged there.
    using Allocate = std::function<char *(std::size_t capacity)>;
    virtual bool longValue(qint64 ref, ColumnKind kind, const Allocate &allocate, std::size_t *size, QString *error)
    {
        Q_UNUSED(ref);
        Q_UNUSED(kind);
        Q_UNUSED(allocate);
        Q_UNUSED(size);
        *error = QStringLiteral("Nessun valore lungo in questa origine.");
        return false;
    }
    // The same into a byte array.
    bool longValue(qint64 ref, ColumnKind kind, QByteArray *out, QString *error)
    {
        std::size_t size = 0;
        const bool ok = longValue(
            ref, kind,
            [out](std::size_t capacity) {
                out->resize(qsizetype(capacity));
                return out->data();
            },
            &size, error);
        out->resize(ok ? qsizetype(size) : 0);
        return ok;
    }
    // A reader of long values for another thread; nullptr when the source
    // has none (its long values are then read on the caller's thread only).
    virtual std::unique_ptr<LongValueReader> longValueReader() const { return nullptr; }
};

} // namespace jet
