// virenta-mkdb: writes a Jet 4 database from tab-separated text.
#include "tools/companion/PasswordOption.h"
#include "TsvTable.h"
#include "platform/files/RegularFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <csignal>
#include <cstdio>

namespace {

void help()
{
    QTextStream(stdout)
        << "Usage: virenta-mkdb --out FILE [--password-file FILE | --password P] [--table NOME] [INPUT.tsv|-]\n"
           "                    [--table NOME INPUT.tsv ...]\n"
           "Scrive un database Jet 4 (Access 2000) con una tabella per ogni INPUT,\n"
           "testo separato da tabulazioni con un'intestazione nome:tipo.\n"
           "\n"
           "Options:\n"
           "  --out FILE            il database da scrivere\n"
           "  --password-file FILE  legge la password del database dalla prima riga di FILE\n"
           "                        (\"-\": dallo standard input)\n"
           "  --password P          la password del database (visibile agli altri utenti\n"
           "                        nell'elenco dei processi: meglio --password-file)\n"
           "  --table NOME          il nome della tabella per l'INPUT che segue\n"
           "                        (predefinito: foglioprincipale)\n"
           "  -h, --help            mostra questo aiuto\n"
           "  -v, --version         mostra la versione\n";
}

// Returns 2 so callers can write return usage(): wrong usage exits with 2, while failures go
// through fail and exit with 1.
int usage()
{
    QTextStream(stderr) << "Uso: virenta-mkdb --out FILE [--password-file FILE | --password P] "
                           "[--table NOME] [INPUT.tsv|-] [--table NOME INPUT.tsv ...]\n";
    return 2;
}

// Failures default to code 1; a conflict between options passes 2, the same code as wrong usage.
int fail(const QString &message, int code = 1)
{
    QTextStream(stderr) << "virenta-mkdb: " << message << "\n";
    return code;
}

// No table text can make a database past 2 GB, the most a Jet file holds.
constexpr qint64 kMaxInputBytes = qint64(2) << 30;

// Standard input, up to the same cap: a stream that never ends (a
// device, a pipe left open) stops with a message instead of filling memory.
bool readStandardInput(QByteArray *data, QString *error)
{
    char chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stdin)) > 0) {
        // The check runs before the append, so the total never goes past the cap. Input of exactly
        // 2 GB is accepted, and one byte more is refused.
        if (data->size() + qint64(got) > kMaxInputBytes) {
            *error = QStringLiteral("lo standard input supera %1 GB.").arg(kMaxInputBytes >> 30);
            return false;
        }
        data->append(chunk, qsizetype(got));
    }
    // fread returns 0 both at end of input and on error, and ferror tells the two apart.
    if (std::ferror(stdin)) {
        *error = QStringLiteral("impossibile leggere lo standard input.");
        return false;
    }
    return true;
}

// A named input is read only if it is a regular file: a FIFO or a device
// is refused at once, never waited on.
bool readInput(const QString &name, QByteArray *data, QString *error)
{
    // The name "-" always means standard input, so a file with that name has to be given as ./-.
    if (name == QLatin1String("-"))
        return readStandardInput(data, error);
    files::FileRead file = files::readRegularFile(name, kMaxInputBytes);
    if (!file.ok()) {
        *error = QStringLiteral("impossibile leggere l'input. ") + files::describeProblem(file.problem, name, file.detail);
        return false;
    }
    *data = std::move(file.data);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Past the file size limit a write fails and says so, rather than the
    // signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const QStringList args = app.arguments().mid(1);
    QString out;
    QString passwordFile;
    bool passwordGiven = false, passwordFileGiven = false;
    jet::WriteOptions options;
    // This name goes to every input before the first --table, and also to the standard-input table
    // when no input is named.
    QString pendingName = QStringLiteral("foglioprincipale");
    QVector<QPair<QString, QString>> inputs; // table name, input
    bool nameWaiting = false; // a --table still waiting for its input
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // The next argument is taken even if it begins with "--": "--out --table" sets out to
        // "--table". The lambda fails only when the option is the last argument.
        auto value = [&](QString *target) {
            if (i + 1 >= args.size())
                return false;
            *target = args[++i];
            return true;
        };
        if (a == QLatin1String("--out")) {
            if (!value(&out))
                return usage();
        } else if (a == QLatin1String("--password")) {
            if (!value(&options.password))
                return usage();
            passwordGiven = true;
        } else if (a == QLatin1String("--password-file")) {
            if (!value(&passwordFile))
                return usage();
            passwordFileGiven = true;
        } else if (a == QLatin1String("--table")) {
            if (!value(&pendingName))
                return usage();
            nameWaiting = true;
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            help();
            return 0;
        } else if (a == QLatin1String("-v") || a == QLatin1String("--version")) {
            QTextStream(stdout) << "virenta-mkdb " VIRENTA_VERSION "\n";
            return 0;
        } else if (a.startsWith(QLatin1String("--"))) {
            return usage();
        } else {
            // pendingName is not reset after use, so "--table a x.tsv y.tsv" gives two tables,
            // both named a.
            inputs.append({pendingName, a});
            nameWaiting = false;
        }
    }
    // A --table after the last input is refused. A --table with no input at all is accepted, and
    // its name goes to the standard-input table added just below.
    if (out.isEmpty() || (nameWaiting && !inputs.isEmpty()))
        return usage();
    if (inputs.isEmpty())
        inputs.append({pendingName, QStringLiteral("-")});
    if (passwordFileGiven) {
        if (passwordGiven)
            return fail(QStringLiteral("indicare la password con --password oppure con --password-file, non con entrambe."), 2);
        // A password read from standard input would consume the stream that a "-" table also
        // needs.
        if (passwordFile == QLatin1String("-"))
            for (const auto &input : std::as_const(inputs))
                if (input.second == QLatin1String("-"))
                    return fail(QStringLiteral("lo standard input può dare una tabella oppure la password, non entrambe."), 2);
        QString error;
        if (!companion::readPasswordFile(passwordFile, &options.password, &error))
            return fail(error);
    }
    // Before reading anything: the output replaces only a regular file.
    QString detail;
    // The target is checked before any input is read, so a bad target fails before standard input
    // is consumed.
    if (const files::FileProblem problem = files::checkReplaceableTarget(out, &detail);
        problem != files::FileProblem::None)
        return fail(files::describeProblem(problem, out, detail));

    // Every table is parsed in memory before writeJet4 runs, so an error in any input ends the
    // program before the database is written.
    QVector<jet::Table> tables;
    for (const auto &[name, input] : inputs) {
        QByteArray data;
        QString error;
        if (!readInput(input, &data, &error))
            return fail(error);
        jet::Table table;
        table.name = name;
        // Parse messages name "stdin" instead of "-".
        const QString source = input == QLatin1String("-") ? QStringLiteral("stdin") : input;
        if (!parseTsvTable(data, source, &table, &error))
            return fail(error);
        tables.append(table);
    }
    QString error;
    if (!jet::writeJet4(out, tables, options, &error))
        return fail(error);
    return 0;
}
