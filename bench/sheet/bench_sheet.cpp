// The booklet of a large archive: `virenta-sheet --all` on generated plant
// databases (1,000 and 10,000 plants by default, written by
// virenta-benchdb, each plant with a plate from the demo archive), beside
// LibreOffice Writer turning the same sheets (the same texts and plates,
// one plant per page, written as HTML) into PDF, in one run:
//   - pages per second: the PDF's pages (pdfinfo) over the wall time;
//   - peak memory of the process and everything it started (wait4), which
//     must not grow with the number of plants for our booklet: it streams.
//
//   bench_sheet [--plants N]... [--runs R] [--no-peer]
//
// LibreOffice is the peer because it is what the association would
// otherwise use to make a booklet: a word processor laying out text and
// pictures and writing a PDF with embedded fonts, as ours does. Figures are
// medians over R rounds (default 1: a round of 10,000 plants takes minutes).
#include "archive/printing/ElementLegend.h"
#include "platform/jet/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Measure {
    double seconds = 0;
    long peakKiB = 0;
    int pages = 0;
    bool ok = false;
};

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Runs a program with its output thrown away; the wall time, and the peak
// resident memory of it and of every process it waited for.
Measure runMeasured(const QStringList &command, const QString &configHome)
{
    std::vector<QByteArray> args;
    for (const QString &a : command)
        args.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray config = QFile::encodeName(configHome);
    Measure m;
    const double start = now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("XDG_CONFIG_HOME", config.constData(), 1);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(126);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child)
        return m;
    m.seconds = now() - start;
    m.peakKiB = usage.ru_maxrss;
    m.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return m;
}

int pdfPages(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(600000);
    for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return 0;
}

QString html(const QString &text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

struct Archive {
    QString dir;
    int plants = 0;
};

// A content folder of its own: the generated database, a plate for every
// plant (the demo archive's, in turn) and the same sheets as HTML.
bool makeArchive(const QString &dir, int plants, QString *error)
{
    QProcess gen;
    gen.start(QStringLiteral(VIRENTA_BENCHDB_TOOL),
              {"--out", dir + QStringLiteral("/Fogliopriprova.mdb"), "--plants", QString::number(plants)});
    if (!gen.waitForFinished(600000) || gen.exitCode() != 0) {
        *error = QString::fromUtf8(gen.readAllStandardError());
        return false;
    }
    auto db = jet::Database::open(dir + QStringLiteral("/Fogliopriprova.mdb"), QStringLiteral("tulipero"), error);
    if (!db)
        return false;
    jet::Database::Result rows;
    if (!db->run(QStringLiteral("select * from foglioprincipale order by NomeLatino"), &rows, error))
        return false;
    const QStringList plates =
        QDir(QStringLiteral(VIRENTA_CONTENT_DIR) + QStringLiteral("/jpg")).entryList({"*.jpg"}, QDir::Files, QDir::Name);
    if (plates.isEmpty()) {
        *error = QStringLiteral("no plates in the demo archive");
        return false;
    }
    QDir(dir).mkdir(QStringLiteral("jpg"));
    QFile out(dir + QStringLiteral("/booklet.html"));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QTextStream h(&out);
    h << "<html><head><meta charset=\"utf-8\"><style>body{font-family:'Liberation Serif';font-size:10.5pt}"
         "h1{color:#800000;font-style:italic} td.c{font-family:'Liberation Sans';font-size:9pt;color:#800000}"
         "h3{font-family:'Liberation Sans';font-size:9pt;color:#800000}</style></head><body>\n"
         "<h1>Schede delle piante</h1><p>"
      << rows.rows.size() << " piante in ordine di nome latino</p>\n<h2>Indice</h2>\n";
    auto value = [&](const QVector<jet::Value> &row, const char *field) {
        const qsizetype at = rows.fields.indexOf(QString::fromUtf8(field));
        return at < 0 ? QString() : row[at].value_or(QString());
    };
    for (const auto &row : std::as_const(rows.rows))
        h << "<p><i>" << html(value(row, "Nomelatino")) << "</i></p>\n";
    int n = 0;
    for (const auto &row : std::as_const(rows.rows)) {
        const QString photo = value(row, "path");
        if (!photo.isEmpty())
            QFile::link(QStringLiteral(VIRENTA_CONTENT_DIR) + QStringLiteral("/jpg/") + plates[n++ % plates.size()],
                        dir + QStringLiteral("/jpg/") + photo + QStringLiteral(".jpg"));
        h << "<div style=\"page-break-before:always\"><h1>" << html(value(row, "Nomelatino")) << "</h1><p>"
          << html(value(row, "Nomevolgare").toUpper()) << "</p>\n<table width=\"100%\">";
        const char *const grid[][2] = {{"Famiglia", "Famiglia"}, {"Habitat", "Habitat"}, {"Sapore", "Sapore"},
                                       {"Partiusate", "Parti usate"}, {"Elementoprincipale", "El. principale"},
                                       {"Elementisecondari", "El. secondari"}};
        for (int r = 0; r < 6; ++r) {
            h << "<tr><td class=\"c\">" << grid[r][1] << "</td><td>" << html(value(row, grid[r][0])) << "</td>";
            if (r == 0 && !photo.isEmpty())
                h << "<td rowspan=\"6\"><img src=\"jpg/" << photo << ".jpg\" width=\"234\"></td>";
            h << "</tr>";
        }
        h << "</table>\n";
        const char *const texts[][2] = {{"Principiattivi", "Principi attivi"}, {"Proprietà", "Proprietà"},
                                        {"Indicazioni", "Indicazioni"}, {"Posologia", "Posologia"}, {"TCM", "TCM"}};
        for (const auto &t : texts)
            h << "<h3>" << t[1] << "</h3><p>" << html(value(row, t[0])) << "</p>\n";
        const printing::ElementLegend legend = printing::elementLegend(value(row, "Elementoprincipale"));
        if (!legend.isEmpty())
            h << "<h3>Legenda dell'elemento principale</h3><p><b>" << html(legend.typeName) << "</b><br><i>"
              << html(legend.typeLine) << "</i><br>" << html(legend.description) << "</p>\n";
        h << "</div>\n";
    }
    h << "</body></html>\n";
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    int runs = 1;
    bool peer = true;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--plants") && i + 1 < args.size())
            sizes << args[++i].toInt();
        else if (args[i] == QLatin1String("--runs") && i + 1 < args.size())
            runs = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--no-peer"))
            peer = false;
        else {
            std::fprintf(stderr, "usage: bench_sheet [--plants N]... [--runs R] [--no-peer]\n");
            return 2;
        }
    }
    if (sizes.isEmpty())
        sizes = {1000, 10000};
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (peer && soffice.isEmpty()) {
        std::printf("LibreOffice (soffice) is not installed: the peer is left out\n");
        peer = false;
    }
    QTemporaryDir config; // default settings, whoever runs this
    std::printf("%8s  %-24s %8s %10s %9s %10s\n", "plants", "tool", "pages", "seconds", "pages/s", "peak MiB");
    for (int plants : std::as_const(sizes)) {
        QTemporaryDir dir;
        QString error;
        if (!makeArchive(dir.path(), plants, &error)) {
            std::fprintf(stderr, "cannot make the archive of %d plants: %s\n", plants, qPrintable(error));
            return 1;
        }
        struct Tool {
            const char *name;
            QStringList command;
            QString pdf;
        };
        QList<Tool> tools{{"virenta-sheet --all",
                           {QStringLiteral(VIRENTA_SHEET_TOOL), "--content-dir", dir.path(), "--all", "--out",
                            dir.filePath(QStringLiteral("ours.pdf"))},
                           dir.filePath(QStringLiteral("ours.pdf"))}};
        if (peer) {
            const QString profile = QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo"));
            // A first start makes LibreOffice's profile; it is not what is measured.
            runMeasured({soffice, profile, "--headless", "--terminate_after_init"}, config.path());
            tools.append({"LibreOffice HTML to PDF",
                          {soffice, profile, "--headless", "--convert-to", "pdf:writer_web_pdf_Export", "--outdir",
                           dir.filePath(QStringLiteral("peer")), dir.filePath(QStringLiteral("booklet.html"))},
                          dir.filePath(QStringLiteral("peer/booklet.pdf"))});
        }
        for (const Tool &tool : std::as_const(tools)) {
            std::vector<double> seconds, peaks;
            int pages = 0;
            for (int r = 0; r < runs; ++r) {
                QFile::remove(tool.pdf);
                const Measure m = runMeasured(tool.command, config.path());
                pages = pdfPages(tool.pdf);
                if (!m.ok || pages == 0) {
                    std::fprintf(stderr, "%s failed on %d plants\n", tool.name, plants);
                    break;
                }
                seconds.push_back(m.seconds);
                peaks.push_back(double(m.peakKiB));
            }
            if (seconds.empty())
                continue;
            const double s = median(seconds);
            std::printf("%8d  %-24s %8d %10.1f %9.1f %10.1f\n", plants, tool.name, pages, s, pages / s,
                        median(peaks) / 1024);
            std::fflush(stdout);
        }
    }
    return 0;
}
