// virenta-rtf [--text|--html] [--hidden] FILE
// Prints an RTF document as plain text (the default) or as HTML.
#include "platform/files/SystemErrors.h"
#include "platform/richtext/PlainText.h"
#include "platform/richtext/RtfReader.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cerrno>
#include <cstdio>

namespace {
void help()
{
    std::fputs("Usage: virenta-rtf [--text|--html] [--hidden] FILE\n"
               "Stampa un documento RTF come testo semplice o come HTML.\n"
               "\n"
               "Options:\n"
               "  --text         testo semplice (predefinito)\n"
               "  --html         HTML\n"
               "  --hidden       include il testo nascosto\n"
               "  -h, --help     mostra questo aiuto\n"
               "  -v, --version  mostra la versione\n"
               "\n"
               "Un documento danneggiato si stampa fino dove è leggibile, con uno stato\n"
               "di uscita 3.\n",
               stdout);
}

// Returns 2 for wrong usage; a read failure exits with 1 and a damaged document with 3.
int usage()
{
    std::fputs("uso: virenta-rtf [--text|--html] [--hidden] FILE\n"
               "  --text    testo semplice (predefinito)\n"
               "  --html    HTML\n"
               "  --hidden  include il testo nascosto\n",
               stderr);
    return 2;
}
} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application is built after the environment variable is set, so it starts on the
    // offscreen platform.
    QGuiApplication app(argc, argv);
    bool html = false;
    richtext::ReadOptions options;
    QString path;
    const QStringList args = app.arguments().mid(1);
    // Later options win: "--html --text" prints plain text.
    for (const QString &arg : args) {
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            help();
            return 0;
        } else if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
            std::puts("virenta-rtf " VIRENTA_VERSION);
            return 0;
        } else if (arg == QLatin1String("--text"))
            html = false;
        else if (arg == QLatin1String("--html"))
            html = true;
        else if (arg == QLatin1String("--hidden"))
            options.includeHiddenText = true;
        else if (arg.startsWith(QLatin1String("--")) || !path.isEmpty())
            return usage();
        else
            path = arg;
    }
    if (path.isEmpty())
        return usage();
    QTextDocument doc;
    const richtext::ReadResult result = richtext::readRtfFile(path, &doc, options);
    // On a failed read nothing is printed to standard output, and the exit code is 1.
    if (!result.ok) {
        std::fprintf(stderr, "virenta-rtf: %s\n", qPrintable(result.message));
        return 1;
    }
    // A damaged document: its readable part is printed, and the exit
    // status says it is not the whole document.
    const bool damaged = !result.message.isEmpty();
    if (damaged)
        std::fprintf(stderr, "virenta-rtf: %s\n", qPrintable(result.message));
    QString out = html ? doc.toHtml() : richtext::plainText(&doc);
    // The output always ends with exactly one added newline when it lacks one.
    if (!out.endsWith(u'\n'))
        out.append(u'\n');
    // A full disk or a closed pipe is a failure, not a result.
    const QByteArray bytes = out.toUtf8();
    // errno is cleared so that an old value is not reported; when the write fails without setting
    // errno, EIO is reported instead.
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())
        || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "virenta-rtf: impossibile scrivere il risultato: %s.\n",
                     qPrintable(files::errorText(errno ? errno : EIO)));
        return 1;
    }
    // 0 means the whole document was printed; 3 means only its readable part was printed.
    return damaged ? 3 : 0;
}
