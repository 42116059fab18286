#pragma once
// Tables and comparisons shared by the writer's cross-checks.
#include "platform/jet/writer/JetWriter.h"
#include "testsupport/ReadBack.h"

#include <QString>
#include <QStringList>
#include <QVector>

Q_DECLARE_METATYPE(jet::Table)

namespace cases {

using readback::Value;

jet::Column col(const QString &name, jet::ColumnType type, int length = 255);
// ID long, Nome text, Breve text(20), Note memo.
jet::Table baseTable(const QVector<QVector<Value>> &rows);
// Texts that begin with U+FEFF, whose plain form begins with the bytes
// readers take for the compression mark: short and long, Latin, Greek
// and CJK after it, in text and memo columns.
jet::Table byteOrderMarkTable();
// Deterministic text of n characters drawn from an alphabet.
QString textOf(int n, const QString &alphabet, int seed = 1);

extern const QString kLatin;
extern const QString kGreek;
extern const QString kMixed;

// libmdb returns zero-length text as Null, and converts UCS-2 code units
// one by one, so a character outside the Basic Multilingual Plane (a
// surrogate pair) comes out as "??".
QVector<QVector<Value>> asLibmdbSees(QVector<QVector<Value>> rows);
// Compares row by row, naming the first difference in *why.
bool sameRows(const QVector<QVector<Value>> &expected, const QVector<QVector<Value>> &actual, QString *why);
QStringList columnNames(const jet::Table &t);
int indexOf(const readback::MdbReaderResult &r, const QString &table);

} // namespace cases
