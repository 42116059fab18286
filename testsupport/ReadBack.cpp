/*
 * Runs two outside readers over a Jet file and turns what they print into TableRows of optional
 * strings. run starts a program, optionally in a working directory, gives it no input, gathers its
 * standard output until it exits, and fails with a message on a start timeout of ten seconds, an
 * abnormal exit or a nonzero exit code. withMdbExport reads one table from tab-separated text,
 * with the first line as header. withMdbReader runs the node script and reads its JSON: the
 * password, then each table's columns, rows and, for the first table, the column types.
 */
#include "testsupport/ReadBack.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

namespace readback {

namespace {

bool run(const QString &program, const QStringList &args, QByteArray *out, QString *error,
         const QString &workDir = {})
{
    QProcess p;
    if (!workDir.isEmpty())
        p.setWorkingDirectory(workDir);
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        *error = QStringLiteral("%1 did not start").arg(program);
        return false;
    }
    // Closing standard input means a child that reads it sees end of input at once instead of
    // waiting.
    p.closeWriteChannel();
    QByteArray stdoutData;
    // Output is collected in 100 ms steps until the process ends; the read after the loop takes
    // whatever arrived together with the exit.
    while (!p.waitForFinished(100))
        stdoutData += p.readAllStandardOutput();
    stdoutData += p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("%1 failed (%2): %3")
                     .arg(program).arg(p.exitCode()).arg(QString::fromUtf8(p.readAllStandardError()));
        return false;
    }
    *out = stdoutData;
    return true;
}

// Only a whole field equal to \N is Null. A backslash before t, n or r gives tab, newline or
// carriage return, and before any other character gives that character, so "a\tb" becomes a, tab,
// b and a doubled backslash becomes one; a lone backslash at the end stays as it is.
Value unescapeExport(const QString &field)
{
    if (field == QLatin1String("\\N"))
        return std::nullopt;
    QString out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == QLatin1Char('\\') && i + 1 < field.size()) {
            const QChar n = field[++i];
            out.append(n == QLatin1Char('t')   ? QChar('\t')
                       : n == QLatin1Char('n') ? QChar('\n')
                       : n == QLatin1Char('r') ? QChar('\r')
                                               : n);
        } else {
            out.append(field[i]);
        }
    }
    return out;
}

Value fromJson(const QJsonValue &v)
{
    if (v.isNull() || v.isUndefined())
        return std::nullopt;
    // A JSON number becomes decimal text with any fraction dropped: 42.0 gives "42". A boolean,
    // array or object gives an empty string.
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    return v.toString();
}

} // namespace

QString mdbExportProgram() { return QStandardPaths::findExecutable(QStringLiteral("mdb-export")); }
QString nodeProgram() { return QStandardPaths::findExecutable(QStringLiteral("node")); }
QString nodeScript() { return QStringLiteral(VIRENTA_SOURCE_DIR "/tests/node/readback.mjs"); }

bool withMdbExport(const QString &file, const QString &table, TableRows *out, QString *error)
{
    QByteArray data;
    // The flags ask for the form the header describes: tab delimiter, no quoting, escapes, and \N
    // as the Null marker.
    const QStringList args = {QStringLiteral("-d"), QStringLiteral("\\t"), QStringLiteral("-Q"),
                              QStringLiteral("-e"), QStringLiteral("-0"), QStringLiteral("\\N"),
                              file, table};
    if (!run(mdbExportProgram(), args, &data, error))
        return false;
    QStringList lines = QString::fromUtf8(data).split(QLatin1Char('\n'));
    // The final newline leaves an empty last piece, which is dropped. A table with no rows still
    // prints its header and yields zero rows.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.isEmpty()) {
        *error = QStringLiteral("mdb-export printed nothing");
        return false;
    }
    out->columns = lines.takeFirst().split(QLatin1Char('\t'));
    out->rows.clear();
    for (const QString &line : lines) {
        QVector<Value> row;
        // Splitting on tab is sound here because tabs inside a value come out escaped as \t.
        for (const QString &f : line.split(QLatin1Char('\t')))
            row.append(unescapeExport(f));
        out->rows.append(row);
    }
    return true;
}

bool withMdbReader(const QString &file, const QString &password, MdbReaderResult *out, QString *error)
{
    QByteArray data;
    QStringList args = {nodeScript(), file};
    // With no password the script gets only the file argument.
    if (!password.isEmpty())
        args << password;
    if (!run(nodeProgram(), args, &data, error, QStringLiteral(VIRENTA_SOURCE_DIR "/tests/node")))
        return false;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("mdb-reader output is not JSON: %1").arg(parseError.errorString());
        return false;
    }
    const QJsonObject root = doc.object();
    out->password = fromJson(root.value(QStringLiteral("password")));
    const QJsonObject tables = root.value(QStringLiteral("tables")).toObject();
    out->tableNames.clear();
    out->tables.clear();
    // QJsonObject iterates its keys in sorted order, so tableNames and tables follow the table
    // names alphabetically, not the order the script printed them in.
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        const QJsonObject t = it.value().toObject();
        TableRows rows;
        for (const QJsonValue &c : t.value(QStringLiteral("columns")).toArray())
            rows.columns.append(c.toString());
        // Types are taken only on the first pass through the loop, which makes them the types of
        // the alphabetically first table.
        if (out->tables.isEmpty())
            for (const QJsonValue &c : t.value(QStringLiteral("types")).toArray())
                out->types.append(c.toString());
        for (const QJsonValue &r : t.value(QStringLiteral("rows")).toArray()) {
            QVector<Value> row;
            for (const QJsonValue &v : r.toArray())
                row.append(fromJson(v));
            rows.rows.append(row);
        }
        out->tableNames.append(it.key());
        out->tables.append(rows);
    }
    return true;
}

} // namespace readback
