#include "WriterCases.h"

using readback::Value;

namespace cases {

jet::Column col(const QString &name, jet::ColumnType type, int length)
{
    return {name, type, length};
}

jet::Table baseTable(const QVector<QVector<Value>> &rows)
{
    jet::Table t;
    t.name = QStringLiteral("foglioprincipale");
    t.columns = {col("ID", jet::ColumnType::Long), col("Nome", jet::ColumnType::Text),
                 col("Breve", jet::ColumnType::Text, 20), col("Note", jet::ColumnType::Memo)};
    t.rows = rows;
    return t;
}

jet::Table byteOrderMarkTable()
{
    const QString mark(QChar(0xFEFF));
    return baseTable({
        {"1", mark + "abc", mark, mark + "abc"},
        {"2", mark, mark + "Ελλάδα", mark},
        {"3", mark + "日本語", mark + "z", "一 " + mark + " U+4E00 before the mark"},
        {"4", mark + mark + "x", "", mark + textOf(5000, kLatin, 4)},
        {"5", "abc" + mark, mark + "a" + mark, mark + textOf(3000, kGreek, 5)},
    });
}

QString textOf(int n, const QString &alphabet, int seed)
{
    QString s;
    s.reserve(n);
    quint32 x = quint32(seed) * 2654435761u + 12345u;
    for (int i = 0; i < n; ++i) {
        x = x * 1103515245u + 12345u;
        s.append(alphabet[int((x >> 16) % quint32(alphabet.size()))]);
    }
    return s;
}

const QString kLatin = QStringLiteral("abcdefghilmnopqrstuvz àèéìòù,.;ABCDE");
const QString kGreek = QStringLiteral("αβγδεζηθικλμνξοπρστυφχψω ΑΒΓΔ");
const QString kMixed = QStringLiteral("Rosa canina Ελληνικά Кириллица 日本語 ĀĐŁ \t\n\"'\\");

QVector<QVector<Value>> asLibmdbSees(QVector<QVector<Value>> rows)
{
    for (auto &row : rows)
        for (auto &v : row) {
            if (v && v->isEmpty())
                v = std::nullopt;
            else if (v)
                for (QChar &c : *v)
                    if (c.isSurrogate())
                        c = QLatin1Char('?');
        }
    return rows;
}

static QString describe(const Value &v)
{
    if (!v)
        return QStringLiteral("<Null>");
    return QStringLiteral("\"%1\" (%2 chars)").arg(v->left(60)).arg(v->size());
}

bool sameRows(const QVector<QVector<Value>> &expected, const QVector<QVector<Value>> &actual,
              QString *why)
{
    if (expected.size() != actual.size()) {
        *why = QStringLiteral("%1 rows expected, %2 read").arg(expected.size()).arg(actual.size());
        return false;
    }
    for (int r = 0; r < expected.size(); ++r) {
        if (expected[r].size() != actual[r].size()) {
            *why = QStringLiteral("row %1: %2 values read").arg(r).arg(actual[r].size());
            return false;
        }
        for (int c = 0; c < expected[r].size(); ++c)
            if (expected[r][c] != actual[r][c]) {
                *why = QStringLiteral("row %1 column %2: expected %3, read %4")
                           .arg(r).arg(c).arg(describe(expected[r][c]), describe(actual[r][c]));
                return false;
            }
    }
    return true;
}

QStringList columnNames(const jet::Table &t)
{
    QStringList names;
    for (const auto &c : t.columns)
        names << c.name;
    return names;
}

int indexOf(const readback::MdbReaderResult &r, const QString &table)
{
    return int(r.tableNames.indexOf(table));
}

} // namespace cases
