// virenta-query: runs a record-source query (the Access dialect) on a Jet
// database and prints the result as tab-separated text, for scripts and
// for checking the reader against other programs.
//
//   virenta-query --db FILE [--password P] [--tables] [QUERY]
//
// Output: a header line with the field names, then one line per row.
// Null is \N; tab, newline, carriage return and backslash are written
// as \t, \n, \r and \\. Any error: message on stderr, exit code 1.
#include "jet/Database.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <string>

namespace {

void appendEscaped(std::string &out, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c; break;
        }
    }
}

int fail(const QString &message, int code = 1)
{
    std::fputs(qPrintable(message + u'\n'), stderr);
    return code;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("virenta-query"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Interroga un database Access (Jet) con una query nel suo dialetto."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("db"), QStringLiteral("File di database."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("password"), QStringLiteral("Password del database."), QStringLiteral("P")});
    parser.addOption({QStringLiteral("tables"), QStringLiteral("Elenca le tabelle.")});
    parser.addPositionalArgument(QStringLiteral("QUERY"), QStringLiteral("select ... from ..."));
    parser.process(app);

    if (!parser.isSet(QStringLiteral("db")))
        return fail(QStringLiteral("Manca --db FILE.\n") + parser.helpText(), 2);
    const QStringList positional = parser.positionalArguments();
    const bool listTables = parser.isSet(QStringLiteral("tables"));
    if (positional.size() > 1 || (!listTables && positional.isEmpty()))
        return fail(QStringLiteral("Indicare una sola query oppure --tables.\n") + parser.helpText(), 2);

    QString error;
    auto db = jet::Database::open(parser.value(QStringLiteral("db")), parser.value(QStringLiteral("password")), &error);
    if (!db)
        return fail(error);

    std::string out;
    if (listTables) {
        for (const QString &name : db->tableNames()) {
            appendEscaped(out, name);
            out += '\n';
        }
    }
    if (!positional.isEmpty()) {
        jet::Database::Result result;
        if (!db->run(positional.first(), &result, &error))
            return fail(error);
        for (qsizetype i = 0; i < result.fields.size(); ++i) {
            if (i)
                out += '\t';
            appendEscaped(out, result.fields[i]);
        }
        out += '\n';
        for (const auto &row : result.rows) {
            for (qsizetype i = 0; i < row.size(); ++i) {
                if (i)
                    out += '\t';
                if (row[i])
                    appendEscaped(out, *row[i]);
                else
                    out += "\\N";
            }
            out += '\n';
        }
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
        return fail(QStringLiteral("Impossibile scrivere il risultato."));
    return 0;
}
