// Opening the plant database and listing it, and a three-word search,
// side by side with mdb-export of the same table, in one run.
//
//   bench_jet [--plants N]... [--db FILE [--password P]]... [--runs R]
//   bench_jet --write FILE N      (only writes an N-plant database)
//
// Without arguments: a 200-plant and a 10,000-plant database written with
// our Jet writer into a temporary folder. Each case runs R times (default
// 5); the median wall time is shown. Processes are timed from start to
// exit (virenta-query and mdb-export writing to /dev/null), so both pay
// the same start-up; the in-process columns time the data source alone.
// Peak memory is the child's maximum resident set size.
#include "PlantFixtures.h"
#include "jet/DataSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

const QString kList = QStringLiteral("select * from foglioprincipale order by NomeLatino");
const QString kSearch = QStringLiteral(
    "select * from foglioprincipale where Indicazioni Like '*tosse*' or  Indicazioni Like '*febbre*' "
    "or Indicazioni Like '*catarro*' order by NomeLatino");

struct Run {
    double ms = 0;
    double cpuMs = 0;
    long peakKiB = -1;
    bool ok = false;
};

// Runs a program with stdout to /dev/null: wall and CPU time, and peak
// RSS through GNU time when it is installed (a child started from this
// process would inherit its peak, so the child's own rusage cannot tell).
Run runProcess(QStringList command, const QString &rssFile)
{
    const bool gnuTime = QFileInfo::exists(QStringLiteral("/usr/bin/time"));
    if (gnuTime)
        command = QStringList{QStringLiteral("/usr/bin/time"), QStringLiteral("-f"), QStringLiteral("%M"),
                              QStringLiteral("-o"), rssFile} + command;
    std::vector<QByteArray> storage;
    std::vector<char *> argv;
    for (const QString &a : command)
        storage.push_back(a.toLocal8Bit());
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    Run r;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return r;
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    r.ms = double(timer.nsecsElapsed()) / 1e6;
    r.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
              + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (gnuTime) {
        QFile f(rssFile);
        if (f.open(QIODevice::ReadOnly))
            r.peakKiB = QString::fromLatin1(f.readAll()).trimmed().split(u'\n').last().toLong();
    }
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Plants with texts of realistic length built from a small vocabulary.
QVector<fixtures::Plant> syntheticPlants(int count)
{
    static const QStringList genera = {"Achillea", "Calendula", "Taraxacum", "Zea", "Rosmarinus", "Thymus", "Salvia",
                                       "Mentha", "Melissa", "Matricaria", "Hypericum", "Echinacea", "Arnica",
                                       "Valeriana", "Urtica", "Plantago", "Malva", "Betula", "Equisetum", "Àgave"};
    static const QStringList species = {"officinalis", "millefolium", "mays", "vulgaris", "piperita", "perforatum",
                                        "purpurea", "montana", "dioica", "major", "sylvestris", "alba", "arvense",
                                        "chamomilla", "lanceolata"};
    static const QStringList common = {
        "tosse", "febbre", "catarro", "astenia", "insonnia", "ansia", "dispepsia", "cistite", "gastrite", "emicrania",
        "dermatite", "ferite", "ustioni", "reumatismi", "artrite", "stitichezza", "diarrea", "nausea", "colite",
        "bronchite", "raffreddore", "sinusite", "ipertensione", "gotta", "ritenzione", "idrica", "dolori",
        "mestruali", "digestione", "lenta", "tonico", "depurativo", "diuretico", "sedativo", "spasmolitico",
        "antinfiammatorio", "balsamico", "espettorante", "cicatrizzante", "emolliente", "e", "di", "con", "nelle",
        "forme", "croniche", "acute", "lievi", "dell'adulto", "più", "già", "perché", "così"};
    QRandomGenerator rng(20261213);
    // A vocabulary of a few hundred words, so that a search word is found
    // in a few plants out of a hundred, as in the real archive.
    static const QStringList syllables = {"ra", "ti", "mo", "sel", "va", "lu", "ce", "dor", "pi", "sta", "ne", "gro",
                                          "fa", "bi", "cu", "len", "ma", "to", "ri", "sca"};
    static QStringList words;
    if (words.isEmpty()) {
        words = common;
        QRandomGenerator wr(7);
        while (words.size() < 400)
            words << syllables.at(int(wr.bounded(syllables.size()))) + syllables.at(int(wr.bounded(syllables.size())))
                         + syllables.at(int(wr.bounded(syllables.size())));
    }
    auto sentence = [&](int n) {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << words.at(int(rng.bounded(words.size())));
        QString s = out.join(u' ');
        s[0] = s[0].toUpper();
        return s + u'.';
    };
    QVector<fixtures::Plant> plants;
    plants.reserve(count);
    for (int i = 0; i < count; ++i) {
        fixtures::Plant p;
        p.ID = QString::number(i + 1);
        p.Nomevolgare = sentence(2);
        p.Nomelatino = QStringLiteral("%1 %2 %3").arg(genera.at(int(rng.bounded(genera.size()))),
                                                      species.at(int(rng.bounded(species.size())))).arg(i);
        p.Famiglia = QStringLiteral("Asteraceae");
        p.Habitat = sentence(8);
        p.Sapore = sentence(2);
        p.Partiusate = sentence(3);
        p.Principiattivi = sentence(40);
        p.Elementoprincipale = QStringLiteral("TERRA YIN");
        p.Elementisecondari = sentence(2);
        p.Proprieta = sentence(60);
        p.Indicazioni = sentence(12);
        p.Posologia = sentence(30);
        p.TCM = sentence(50);
        p.path = QStringLiteral("pianta%1").arg(i);
        plants.append(p);
    }
    return plants;
}

struct Case {
    QString label;
    QString file;
    QString password;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QList<int> sizes;
    QList<Case> cases;
    int runs = 5;
    QString password = QStringLiteral("tulipero");
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        if (a == QLatin1String("--plants")) {
            sizes << value.toInt();
            ++i;
        } else if (a == QLatin1String("--db")) {
            cases.append({QFileInfo(value).fileName(), value, password});
            ++i;
        } else if (a == QLatin1String("--password")) {
            password = value;
            if (!cases.isEmpty())
                cases.last().password = value;
            ++i;
        } else if (a == QLatin1String("--write") && i + 2 < args.size()) {
            // Only writes a synthetic database: --write FILE N
            QString error;
            if (!fixtures::writePlantDb(value, syntheticPlants(args[i + 2].toInt()), password, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return 1;
            }
            return 0;
        } else if (a == QLatin1String("--runs")) {
            runs = std::max(1, value.toInt());
            ++i;
        } else {
            std::fprintf(stderr, "uso: bench_jet [--plants N]... [--db FILE [--password P]]... [--runs R]\n");
            return 2;
        }
    }
    if (sizes.isEmpty() && cases.isEmpty())
        sizes = {200, 10000};

    QTemporaryDir dir;
    for (int n : sizes) {
        const QString path = dir.filePath(QStringLiteral("piante-%1.mdb").arg(n));
        QString error;
        if (!fixtures::writePlantDb(path, syntheticPlants(n), QStringLiteral("tulipero"), &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        cases.append({QStringLiteral("%1 piante").arg(n), path, QStringLiteral("tulipero")});
    }

    const QString query = QStringLiteral(VIRENTA_QUERY_TOOL);
    const QString mdbExport = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (!QFileInfo::exists(query) || mdbExport.isEmpty()) {
        std::fprintf(stderr, "servono virenta-query e mdb-export\n");
        return 1;
    }

    const QString rssFile = dir.filePath(QStringLiteral("rss.txt"));
    std::printf("Median of %d runs. Wall and CPU in ms; RSS = peak resident set in KiB (-1: GNU time missing).\n"
                "export = mdb-export of foglioprincipale, v-query = virenta-query listing it sorted, both to /dev/null.\n"
                "\"in\" = inside this process through the data source: open+list (its CPU ratio is to mdb-export's\n"
                "CPU), the three-word search first and again, and the engine alone counting the search's rows.\n\n",
                runs);
    std::printf("%-13s %8s | %9s %9s %5s | %9s %9s %5s | %8s %8s | %9s %9s %5s | %9s %8s %8s %6s\n", "database",
                "KiB", "export", "v-query", "ratio", "export", "v-query", "ratio", "RSS exp", "RSS v-q", "open+list",
                "open+list", "ratio", "search 1st", "search", "engine", "found");
    std::printf("%-13s %8s | %9s %9s %5s | %9s %9s %5s | %8s %8s | %9s %9s %5s | %9s %8s %8s %6s\n", "", "", "wall",
                "wall", "", "CPU", "CPU", "", "", "", "in wall", "in CPU", "CPU", "in", "in", "in", "");
    for (const Case &c : cases) {
        std::vector<double> exportMs, queryMs, exportCpu, queryCpu, openMs, coldMs, warmMs, engineMs, cpuOpenMs;
        long exportRss = -1, queryRss = -1;
        int rows = 0, found = 0;
        for (int r = 0; r < runs; ++r) {
            const Run e = runProcess({mdbExport, c.file, QStringLiteral("foglioprincipale")}, rssFile);
            const Run q = runProcess({query, QStringLiteral("--db"), c.file, QStringLiteral("--password"), c.password,
                                      kList},
                                     rssFile);
            if (!e.ok || !q.ok) {
                std::fprintf(stderr, "%s: mdb-export %s, virenta-query %s\n", qPrintable(c.file),
                             e.ok ? "ok" : "errore", q.ok ? "ok" : "errore");
                return 1;
            }
            exportMs.push_back(e.ms);
            queryMs.push_back(q.ms);
            exportCpu.push_back(e.cpuMs);
            queryCpu.push_back(q.cpuMs);
            exportRss = std::max(exportRss, e.peakKiB);
            queryRss = std::max(queryRss, q.peakKiB);

            jet::DataSource ds;
            ds.DatabaseName = c.file;
            ds.Connect = QStringLiteral(";PWD=") + c.password;
            ds.RecordSource = kList;
            QElapsedTimer t;
            const double cpu0 = threadCpuMs();
            t.start();
            if (!ds.open()) {
                std::fprintf(stderr, "%s\n", qPrintable(ds.lastError()));
                return 1;
            }
            openMs.push_back(double(t.nsecsElapsed()) / 1e6);
            const double openCpu = threadCpuMs() - cpu0;
            rows = ds.recordset().RecordCount();
            ds.RecordSource = kSearch;
            t.restart();
            ds.Refresh();
            coldMs.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            ds.Refresh();
            warmMs.push_back(double(t.nsecsElapsed()) / 1e6);
            found = ds.recordset().RecordCount();
            // The engine alone: the same search, rows counted, no cursor built.
            int counted = 0;
            jet::Database::Result header;
            QString error;
            t.restart();
            ds.database()->stream(kSearch, &header, [&](const char *const *, const int *) { ++counted; }, &error);
            engineMs.push_back(double(t.nsecsElapsed()) / 1e6);
            cpuOpenMs.push_back(openCpu);
        }
        const double ew = median(exportMs), qw = median(queryMs), ec = median(exportCpu), qc = median(queryCpu);
        const double oc = median(cpuOpenMs);
        std::printf("%-13s %8lld | %9.1f %9.1f %5.2f | %9.1f %9.1f %5.2f | %8ld %8ld | %9.1f %9.1f %5.2f | %9.2f %8.2f "
                    "%8.2f %6d\n",
                    qPrintable(c.label), QFileInfo(c.file).size() / 1024, ew, qw, qw / ew, ec, qc, qc / ec, exportRss,
                    queryRss, median(openMs), oc, oc / ec, median(coldMs), median(warmMs), median(engineMs), found);
        Q_UNUSED(rows);
    }
    return 0;
}
