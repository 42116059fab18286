/*
 * Builds one table, foglioprincipale, with its columns in plantFieldNames() order and one row per
 * plant, then passes it with the password to jet::writeJet4 and returns that result. ID becomes a
 * Long column, fields named by isLongField() become Memo, and every other field becomes Text.
 */
#include "demo/ArchiveDatabase.h"

#include "platform/jet/writer/JetWriter.h"

namespace content {

bool writeArchiveDatabase(const QString &path, const QVector<Plant> &plants,
                          const QString &password, QString *error)
{
    jet::Table table;
    table.name = QStringLiteral("foglioprincipale");
    for (const QString &field : plantFieldNames()) {
        jet::Column column;
        column.name = field;
        if (field == QLatin1String("ID"))
            column.type = jet::ColumnType::Long;
        else if (isLongField(field))
            column.type = jet::ColumnType::Memo;
        else
            column.type = jet::ColumnType::Text;
        column.textLength = kTextColumnLength;
        table.columns.append(column);
    }
    for (const Plant &plant : plants) {
        QVector<std::optional<QString>> row;
        // Each stored string, including the empty ID, goes in as an engaged optional, so no cell
        // is left absent.
        for (const QString &value : plant.values)
            row.append(value);
        table.rows.append(row);
    }
    jet::WriteOptions options;
    options.password = password;
    return jet::writeJet4(path, {table}, options, error);
}

} // namespace content
