#pragma once
// A table as read from a source: its columns and, row by row, its values
// as text (Null kept apart from empty text).
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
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
};

struct TableData {
    QString name;
    QVector<ColumnInfo> columns;
    QVector<QVector<Value>> rows;
};

// One row on its way into the engine: UTF-8 texts, Null flags and, for
// Number/Date columns, the numeric key. Buffers are reused row to row.
struct RowCells {
    std::vector<std::string> text;
    std::vector<unsigned char> null;
    std::vector<double> keys;
    void resize(std::size_t n)
    {
        text.resize(n);
        null.assign(n, 1);
        keys.assign(n, 0);
    }
};

// Something that can hand over whole tables: a Jet file, or tables built
// in memory by tests.
class TableSource {
public:
    virtual ~TableSource() = default;
    virtual QStringList tableNames() const = 0;
    // Reads the table `name` (exact name as listed): first the columns,
    // then each row.
    using ColumnsFn = std::function<void(const QVector<ColumnInfo> &)>;
    using RowFn = std::function<void(const RowCells &)>;
    virtual bool readTable(const QString &name, const ColumnsFn &columns, const RowFn &row,
                           QString *error) = 0;
};

} // namespace jet
