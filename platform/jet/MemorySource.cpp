#include "MemorySource.h"

#include "Messages.h"

namespace jet {

QStringList MemorySource::tableNames() const
{
    QStringList names;
    for (const TableData &t : m_tables)
        names << t.name;
    return names;
}

bool MemorySource::readTable(const QString &name, const ColumnsFn &columns, const RowFn &row, QString *error)
{
    for (const TableData &t : m_tables) {
        if (t.name != name)
            continue;
        columns(t.columns);
        RowCells cells;
        for (const QVector<Value> &r : t.rows) {
            cells.resize(std::size_t(t.columns.size()));
            for (qsizetype i = 0; i < t.columns.size() && i < r.size(); ++i) {
                if (!r[i])
                    continue;
                const QByteArray u = r[i]->toUtf8();
                cells.text[std::size_t(i)].assign(u.constData(), std::size_t(u.size()));
                cells.null[std::size_t(i)] = 0;
                cells.keys[std::size_t(i)] = r[i]->toDouble();
            }
            row(cells);
        }
        return true;
    }
    *error = msg::tableMissing(name);
    return false;
}

} // namespace jet
