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

// Output goes through one buffer written out in large blocks.
class Writer {
public:
    ~Writer() { flush(); }
    void put(char c)
    {
        m_buf.push_back(c);
        if (m_buf.size() >= kBlock)
            flush();
    }
    void put(const char *s) { while (*s) put(*s++); }
    void escaped(const char *s, std::size_t n)
    {
        std::size_t run = 0; // characters copied as they are, in one go
        for (std::size_t i = 0; i < n; ++i) {
            const char c = s[i];
            if (c != '\\' && c != '\t' && c != '\n' && c != '\r')
                continue;
            append(s + run, i - run);
            put('\\');
            put(c == '\\' ? '\\' : c == '\t' ? 't' : c == '\n' ? 'n' : 'r');
            run = i + 1;
        }
        append(s + run, n - run);
    }
    void append(const char *s, std::size_t n)
    {
        m_buf.append(s, n);
        if (m_buf.size() >= kBlock)
            flush();
    }
    void escaped(const QString &s)
    {
        const QByteArray u = s.toUtf8();
        escaped(u.constData(), std::size_t(u.size()));
    }
    void flush()
    {
        if (!m_buf.empty() && std::fwrite(m_buf.data(), 1, m_buf.size(), stdout) != m_buf.size())
            m_failed = true;
        m_buf.clear();
    }
    bool failed() { flush(); return m_failed || std::fflush(stdout) != 0; }

private:
    static constexpr std::size_t kBlock = 1 << 16;
    std::string m_buf;
    bool m_failed = false;
};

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
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRENTA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Interroga un database Access (Jet) con una query nel suo dialetto."));
    parser.addHelpOption();
    parser.addVersionOption();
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

    Writer out;
    if (listTables) {
        for (const QString &name : db->tableNames()) {
            out.escaped(name);
            out.put('\n');
        }
    }
    if (!positional.isEmpty()) {
        jet::Database::Result result;
        bool headerDone = false;
        auto header = [&] {
            headerDone = true;
            for (qsizetype i = 0; i < result.fields.size(); ++i) {
                if (i)
                    out.put('\t');
                out.escaped(result.fields[i]);
            }
            out.put('\n');
        };
        auto row = [&](const char *const *cells, const int *sizes) {
            if (!headerDone)
                header();
            for (qsizetype i = 0; i < result.fields.size(); ++i) {
                if (i)
                    out.put('\t');
                if (cells[i])
                    out.escaped(cells[i], std::size_t(sizes[i]));
                else
                    out.put("\\N");
            }
            out.put('\n');
        };
        if (!db->stream(positional.first(), &result, row, &error))
            return fail(error);
        if (!headerDone)
            header();
    }
    if (out.failed())
        return fail(QStringLiteral("Impossibile scrivere il risultato."));
    return 0;
}
