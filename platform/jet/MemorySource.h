#pragma once
// Tables handed over as data (tests, fuzzing): the same engine as a Jet
// file, without a file. Their values are all short: nothing to read later.
#include "TableData.h"

namespace jet {

class MemorySource : public TableSource {
public:
    explicit MemorySource(QVector<TableData> tables) : m_tables(std::move(tables)) {}
    QStringList tableNames() const override;
    bool readTable(const QString &name, const ColumnsFn &columns, const RowFn &row, QString *error) override;

private:
    QVector<TableData> m_tables;
};

} // namespace jet
