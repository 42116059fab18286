/*
 * Provides the database password for command-line tools, given either as --password or as
 * --password-file. passwordFromOptions refuses to accept both, clears the result and then reads
 * the file or takes the inline value. readPasswordFile reads a regular file with a size cap, or
 * standard input through readStandardInput. It keeps only the first line, without its line end,
 * and accepts it only if it is valid UTF-8. Every message is in Italian. passwordFromStandardInput
 * tells a caller that standard input has been used up by the password.
 */
#include "PasswordOption.h"

#include "platform/files/RegularFile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringDecoder>

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace companion {

namespace {

const QString kPasswordOption = QStringLiteral("password");
const QString kPasswordFileOption = QStringLiteral("password-file");

// The first line of standard input, at most the cap: reading stops at its
// line end, so a writer that keeps the pipe open is not waited on. A
// terminal is asked with a prompt and does not echo what is typed.
bool readStandardInput(QByteArray *data, QString *error)
{
    termios saved{};
    // The terminal path is taken only when standard input is a terminal and its settings could be
    // read, so the settings restored at the end are always real ones.
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        std::fputs("Password del database: ", stderr);
        std::fflush(stderr);
        termios quiet = saved;
        quiet.c_lflag &= tcflag_t(~ECHO);
        // With ECHO off the typed characters are hidden; ECHONL still echoes the newline, so later
        // output starts on a fresh line.
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    bool ok = true;
    int c;
    while ((c = std::fgetc(stdin)) != EOF) {
        data->append(char(c));
        // Each byte is appended before the size check, so 4096 bytes including the newline pass
        // and a 4097th byte fails.
        if (data->size() > kMaxPasswordFileBytes) {
            ok = false;
            *error = QStringLiteral("La password letta dallo standard input supera %1 byte: non è una password.")
                         .arg(kMaxPasswordFileBytes);
            break;
        }
        if (c == '\n')
            break;
    }
    // ferror tells a read error apart from end of input. End of input with nothing read gives an
    // empty password.
    if (ok && std::ferror(stdin)) {
        ok = false;
        *error = QStringLiteral("Impossibile leggere la password dallo standard input.");
    }
    if (terminal)
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    return ok;
}

} // namespace

bool readPasswordFile(const QString &file, QString *password, QString *error)
{
    QByteArray data;
    const bool fromStandardInput = file == QLatin1String("-");
    const QString source = fromStandardInput ? QStringLiteral("La password letta dallo standard input")
                                             : QStringLiteral("Il file della password '%1'").arg(file);
    if (fromStandardInput) {
        if (!readStandardInput(&data, error))
            return false;
    } else {
        files::FileRead read = files::readRegularFile(file, kMaxPasswordFileBytes);
        // TooLarge is tested before ok(), so it gets its own message instead of the generic one.
        if (read.problem == files::FileProblem::TooLarge) {
            *error = source + QStringLiteral(" supera %1 byte: non contiene una password.").arg(kMaxPasswordFileBytes);
            return false;
        }
        if (!read.ok()) {
            *error = QStringLiteral("Impossibile leggere il file della password. ")
                     + files::describeProblem(read.problem, file, read.detail);
            return false;
        }
        data = std::move(read.data);
    }
    // The first line, without its line end.
    if (const qsizetype end = data.indexOf('\n'); end >= 0)
        data.truncate(end);
    // This removes the carriage return of a CRLF line end, so "pw\r\n" gives "pw"; a lone trailing
    // \r with no newline is removed too.
    if (data.endsWith('\r'))
        data.chop(1);
    // A single stateless decode followed by hasError rejects any invalid byte sequence instead of
    // letting it be replaced.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(data);
    if (utf8.hasError()) {
        *error = source + QStringLiteral(" non è testo UTF-8.");
        return false;
    }
    *password = text;
    return true;
}

QList<QCommandLineOption> passwordOptions()
{
    return {
        {kPasswordFileOption,
         QStringLiteral("Legge la password del database dalla prima riga di FILE (\"-\": dallo standard input)."),
         QStringLiteral("FILE")},
        {kPasswordOption,
         QStringLiteral("Password del database (visibile agli altri utenti nell'elenco dei processi: meglio "
                        "--password-file)."),
         QStringLiteral("P")},
    };
}

bool passwordFromOptions(const QCommandLineParser &parser, QString *password, QString *error)
{
    const bool inline_ = parser.isSet(kPasswordOption);
    const bool file = parser.isSet(kPasswordFileOption);
    if (inline_ && file) {
        *error = QStringLiteral("Indicare la password con --password oppure con --password-file, non con entrambe.");
        return false;
    }
    // Clearing first means the result is empty when neither option is set. A failed file read
    // leaves it empty, because readPasswordFile writes only on success.
    password->clear();
    if (file)
        return readPasswordFile(parser.value(kPasswordFileOption), password, error);
    if (inline_)
        *password = parser.value(kPasswordOption);
    return true;
}

bool passwordFromStandardInput(const QCommandLineParser &parser)
{
    return parser.isSet(kPasswordFileOption) && parser.value(kPasswordFileOption) == QLatin1String("-");
}

} // namespace companion
