// Damaged database files: opening, reading every table and every long
// value either works or ends with a message; nothing crashes or hangs.
#include "platform/jet/JetFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    auto file = jet::JetFile::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                        QStringLiteral("password"), QStringLiteral("fuzz.mdb"), &error);
    if (!file)
        return 0;
    const QStringList tables = file->tableNames();
    for (const QString &name : tables) {
        // Long values stay in the file while the table is read; each is
        // then read on its own, as a query asking for it would.
        QVector<jet::ColumnInfo> columns;
        std::vector<std::pair<qint64, jet::ColumnKind>> refs;
        file->readTable(
            name, [&columns](const QVector<jet::ColumnInfo> &c) { columns = c; },
            [&](const jet::RowCells &cells) {
                for (qsizetype i = 0; i < columns.size() && std::size_t(i) < cells.refs.size(); ++i)
                    if (columns[i].longValue && !cells.null[std::size_t(i)])
                        refs.emplace_back(cells.refs[std::size_t(i)], columns[i].kind);
            },
            &error);
        QByteArray text;
        for (const auto &[ref, kind] : refs)
            if (!file->longValue(ref, kind, &text, &error) && error.isEmpty())
                __builtin_trap(); // a failure always says why
    }
    return 0;
}
