#pragma once
// Writes Jet 4 (Access 2000 format) database files: user tables with Long
// Integer, Text and Memo columns, the system catalog readers need, and the
// database password in the header as Access stores it.
#include <QDateTime>
#include <QString>
#include <QVector>
#include <optional>

namespace jet {

enum class ColumnType { Long, Text, Memo };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int textLength = 255; // characters, Text columns only
};

struct Table {
    QString name;
    QVector<Column> columns;
    // One value per column; nullopt is Null. Long values are decimal text.
    QVector<QVector<std::optional<QString>>> rows;
};

struct WriteOptions {
    QString password; // empty: no password; at most 20 characters
    QDateTime created; // recorded creation time; invalid: now
};

// Writes the whole file at once; on failure returns false with an Italian
// message in *error and leaves no file behind (nothing half-written).
bool writeJet4(const QString &path, const QVector<Table> &tables,
               const WriteOptions &options, QString *error);

} // namespace jet
