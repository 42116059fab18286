// Damaged database files: opening and reading every table either works or
// ends with a message; nothing crashes or hangs.
#include "jet/JetFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString error;
    auto file = jet::JetFile::fromBytes(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
                                        QStringLiteral("password"), QStringLiteral("fuzz.mdb"), &error);
    if (!file)
        return 0;
    const QStringList tables = file->tableNames();
    for (const QString &name : tables) {
        std::size_t rows = 0;
        file->readTable(
            name, [](const QVector<jet::ColumnInfo> &) {}, [&rows](const jet::RowCells &) { ++rows; }, &error);
    }
    return 0;
}
