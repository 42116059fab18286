// virenta-query: runs a record-source query (the Access dialect) on a Jet
// database and prints the result as tab-separated text, for scripts and
// for checking the reader against other programs.
//
//   virenta-query --db FILE [--password-file FILE | --password P] [--tables] [QUERY | -]
//
// With "-" the query is read from standard input (long queries do not
// fit on a command line).
// Output: a header line with the field names, then one line per row.
// Null is \N; tab, newline, carriage return and backslash are written
// as \t, \n, \r and \\. Any error: message on stderr, exit code 1.
#include "platform/jet/Database.h"
#include "platform/jet/Messages.h"
#include "tools/companion/PasswordOption.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
            // Many bytes at a time while none of them is a control
            // character or a backslash: long texts are mostly that.
            i += plainRun(s + i, n - i);
            if (i >= n)
                break;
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
        errno = 0;
        if (!m_buf.empty() && std::fwrite(m_buf.data(), 1, m_buf.size(), stdout) != m_buf.size())
            fail();
        m_buf.clear();
    }
    bool failed()
    {
        flush();
        errno = 0;
        if (!m_error && std::fflush(stdout) != 0)
            fail();
        return m_error != 0;
    }
    // What the system said when writing failed (the first time).
    int error() const { return m_error; }

private:
    // How many bytes at the start of p, in whole blocks, are neither
    // below 0x20 nor a backslash (0x5C); the caller looks at the rest.
    static std::size_t plainRun(const char *p, std::size_t n)
    {
        std::size_t i = 0;
#ifdef __SSE2__
        while (i + 16 <= n) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + i));
            // Signed compare: bytes from 0x80 up count as negative, hence the extra test.
            const __m128i control = _mm_andnot_si128(_mm_cmplt_epi8(bytes, _mm_setzero_si128()),
                                                     _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)));
            const __m128i backslash = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'));
            if (_mm_movemask_epi8(_mm_or_si128(control, backslash)) != 0)
                break;
            i += 16;
        }
#endif
        constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        while (i + 8 <= n) {
            uint64_t x;
            std::memcpy(&x, p + i, sizeof x);
            const uint64_t below20 = (x - ones * 0x20) & ~x & highs;
            const uint64_t y = x ^ (ones * 0x5C);
            const uint64_t backslash = (y - ones) & ~y & highs;
            if ((below20 | backslash) != 0)
                break;
            i += 8;
        }
        return i;
    }

    void fail()
    {
        if (!m_error)
            m_error = errno ? errno : EIO;
    }

    static constexpr std::size_t kBlock = 1 << 16;
    std::string m_buf;
    int m_error = 0;
};

// A query long enough for any script, short enough that an endless
// stream (a device, a pipe that never closes) ends with a message.
constexpr qint64 kMaxQueryBytes = 16 << 20;

bool readQuery(QString *query)
{
    QByteArray text;
    char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        text.append(chunk, qsizetype(got));
        if (text.size() > kMaxQueryBytes)
            return false;
    }
    *query = QString::fromUtf8(text);
    return !std::ferror(stdin);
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
    QCoreApplication::setApplicationVersion(QStringLiteral(VIRENTA_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Interroga un database Access (Jet) con una query nel suo dialetto."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("db"), QStringLiteral("File di database."), QStringLiteral("FILE")});
    parser.addOptions(companion::passwordOptions());
    parser.addOption({QStringLiteral("tables"), QStringLiteral("Elenca le tabelle.")});
    parser.addPositionalArgument(QStringLiteral("QUERY"),
                                 QStringLiteral("select ... from ...; \"-\" la legge dallo standard input."));
    parser.process(app);

    if (!parser.isSet(QStringLiteral("db")))
        return fail(QStringLiteral("Manca --db FILE.\n") + parser.helpText(), 2);
    const QStringList positional = parser.positionalArguments();
    const bool listTables = parser.isSet(QStringLiteral("tables"));
    if (positional.size() > 1 || (!listTables && positional.isEmpty()))
        return fail(QStringLiteral("Indicare una sola query oppure --tables.\n") + parser.helpText(), 2);

    QString query = positional.value(0);
    if (query == QLatin1String("-") && companion::passwordFromStandardInput(parser))
        return fail(QStringLiteral("Lo standard input può dare la query oppure la password, non entrambe."), 2);
    QString password, error;
    if (!companion::passwordFromOptions(parser, &password, &error))
        return fail(error);
    if (query == QLatin1String("-") && !readQuery(&query))
        return fail(QStringLiteral("Impossibile leggere la query dallo standard input (al massimo %1 MB).")
                        .arg(kMaxQueryBytes >> 20));

    auto db = jet::Database::open(parser.value(QStringLiteral("db")), password, &error);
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
        if (!db->stream(query, &result, row, &error))
            return fail(error);
        if (!headerDone)
            header();
    }
    if (out.failed())
        return fail(QStringLiteral("Impossibile scrivere il risultato: %1.").arg(jet::msg::systemError(out.error())));
    return 0;
}
