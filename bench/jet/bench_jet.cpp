// virenta-query beside mdb-export of the same table, in one run, on
// plant databases written by virenta-benchdb (200 and 10,000 plants with
// long texts), and the data source the plant window uses.
//
//   bench_jet [--plants N]... [--db FILE]... [--password P] [--runs R]
//             [--baseline OTHER-VIRENTA-QUERY]
//
// Each round runs mdb-export of foglioprincipale, then each query with
// virenta-query (and with the baseline build, when given), all writing
// to /dev/null, so every program pays its own start-up. The figures are
// medians over R rounds (default 5): wall time, CPU time (user + system)
// and the ratio to mdb-export of each; peak memory through GNU time.
// The in-process lines time the data source alone: opening on the
// window's record source, a search first and again (the folded copy of
// the searched field is kept), and reading one sheet's fields.
#include "platform/jet/DataSource.h"
#include "testsupport/BenchMeasures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The process environment, handed to each spawned child so it runs with the same variables as this
// benchmark.
extern char **environ;

namespace {

// One measured query: the label fills the 27-wide query column of the table, and the text is
// passed as the last argument to virenta-query.
struct Query {
    const char *label;
    QString text;
};

// The whole-table load: it is the third external query and also the record source the in-process
// data source opens on.
const QString kLoad = QStringLiteral("select * from foglioprincipale order by NomeLatino");
// Three Like patterns on the Indicazioni memo joined by OR and sorted like the load; used both as
// an external query and as the in-process search after the open.
const QString kSearch = QStringLiteral(
    "select * from foglioprincipale where Indicazioni Like '*tosse*' or  Indicazioni Like '*febbre*' "
    "or Indicazioni Like '*catarro*' order by NomeLatino");

// A function-local static, built on the first call; every series vector below is sized from it and
// indexed by position, so a query added here gets its own row everywhere.
const std::vector<Query> &queries()
{
    static const std::vector<Query> q = {
        {"ID and Latin name sorted", QStringLiteral("select ID, NomeLatino from foglioprincipale order by NomeLatino")},
        {"three-word Like on a memo", kSearch},
        {"whole table sorted", kLoad},
    };
    return q;
}

// The outcome of one child. On a spawn failure every field keeps its default, so ok is false;
// peakKiB stays -1 when no peak figure could be read.
struct Run {
    double wallMs = 0;
    double cpuMs = 0;
    long peakKiB = -1;
    bool ok = false;
};

// Runs a program with stdout to /dev/null. Peak memory through GNU time
// when it is installed (a child started from this process would report
// this process's peak as its own).
Run runProcess(QStringList command, const QString &rssFile)
{
    // The timing includes whatever withGnuTime puts in front of the command, so any wrapper's
    // start-up is counted along with the program.
    command = bench::withGnuTime(command, rssFile);
    // storage owns the 8-bit copies and argv only points into them, so the pointers are taken in a
    // second loop, after storage stops growing and can no longer reallocate.
    std::vector<QByteArray> storage;
    std::vector<char *> argv;
    for (const QString &a : command)
        storage.push_back(a.toLocal8Bit());
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    // posix_spawnp needs an argv ending in a null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, descriptor 1 goes to /dev/null, so no pipe has to be drained by this process.
    // stderr is inherited, so a child's error messages still show.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    Run r;
    // posix_spawnp searches PATH when the program has no slash. On failure the default Run, with
    // ok false, goes back to the caller, which turns it into fail().
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return r;
    }
    int status = 0;
    struct rusage usage {};
    // wait4 reaps this one child and returns its own rusage, so CPU time is not mixed with other
    // children, as a difference of RUSAGE_CHILDREN totals could be.
    wait4(pid, &status, 0, &usage);
    r.wallMs = bench::elapsedMs(timer);
    // Seconds and microseconds are summed separately: user 1 s 200000 µs plus system 0 s 50000 µs
    // gives 1000 + 250 = 1250 ms.
    r.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
              + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    // A child killed by a signal, or exiting with a non-zero status, gives ok false.
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // Read only after the child has ended, so the file is complete; the same file is rewritten by
    // the next measured run.
    r.peakKiB = bench::peakFromGnuTime(rssFile);
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

// Every round of one query for one program: wall and CPU keep each value for the medians, while
// the peak keeps the largest. It stays -1 only if no round gave a peak.
struct Series {
    std::vector<double> wall, cpu;
    long peakKiB = -1;
    void add(const Run &r)
    {
        wall.push_back(r.wallMs);
        cpu.push_back(r.cpuMs);
        peakKiB = std::max(peakKiB, r.peakKiB);
    }
};

// Prints the message and returns 1, so that main can end with return fail(...).
int fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "bench_jet: %s %s\n", what, qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The program name is dropped, and options are then read as name–value pairs.
    const QStringList args = app.arguments().mid(1);
    QList<int> sizes;
    QStringList files;
    QString password = QStringLiteral("tulipero");
    QString baseline;
    int runs = 5;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // An option with no value after it gets the usage text and exit code 2, before its name is
        // even checked.
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "uso: bench_jet [--plants N]... [--db FILE]... [--password P] [--runs R] "
                                 "[--baseline VIRENTA-QUERY]\n");
            return 2;
        }
        // The pre-increment takes the value, so the loop's own increment lands on the next option
        // name.
        const QString v = args[++i];
        if (a == QLatin1String("--plants"))
            sizes << v.toInt();
        else if (a == QLatin1String("--db"))
            files << v;
        else if (a == QLatin1String("--password"))
            password = v;
        else if (a == QLatin1String("--runs"))
            runs = std::max(1, v.toInt());
        else if (a == QLatin1String("--baseline"))
            baseline = v;
        else
            return fail("opzione sconosciuta", a);
    }
    // Databases are generated only when neither --plants nor --db was given; with --db alone, just
    // those files are measured.
    if (sizes.isEmpty() && files.isEmpty())
        sizes = {200, 10000};

    // Both paths come from macros that must be defined when this file is compiled.
    const QString query = QStringLiteral(VIRENTA_QUERY_TOOL);
    const QString benchdb = QStringLiteral(VIRENTA_BENCHDB_TOOL);
    const QString mdbExport = QStandardPaths::findExecutable(QStringLiteral("mdb-export"));
    if (!QFileInfo::exists(query) || !QFileInfo::exists(benchdb) || mdbExport.isEmpty())
        return fail("servono virenta-query, virenta-benchdb e mdb-export", QString());

    // Holds the generated databases and the peak file. Everything in it is removed when dir goes
    // out of scope at the end of main.
    QTemporaryDir dir;
    for (int n : sizes) {
        const QString path = dir.filePath(QStringLiteral("piante-%1.mdb").arg(n));
        // The generator gets the same password that the queries use later. Only its success is
        // checked; its time and peak are not kept.
        const Run w = runProcess({benchdb, QStringLiteral("--out"), path, QStringLiteral("--plants"),
                                  QString::number(n), QStringLiteral("--password"), password},
                                 dir.filePath(QStringLiteral("rss.txt")));
        if (!w.ok)
            return fail("virenta-benchdb non ha scritto", path);
        // Generated files are added after any --db files, so those files come first in the table.
        files << path;
    }
    // One peak file for every measured run. This works because each run reads it right after its
    // own child ends.
    const QString rssFile = dir.filePath(QStringLiteral("rss.txt"));

    std::printf("Medians of %d rounds. Wall and CPU (user + system) in ms; ratio = virenta-query / mdb-export of the\n"
                "table; RSS = peak resident set in KiB (-1: GNU time missing).%s\n\n",
                runs, baseline.isEmpty() ? "" : " \"base\" = the baseline build of virenta-query.");
    // Two header lines, one naming the program and one the measure. Their widths must match the
    // row format used when the medians are printed.
    std::printf("%-28s %-27s | %8s %8s %6s | %8s %8s %6s | %8s %8s", "database", "query", "export", "v-query", "ratio",
                "export", "v-query", "ratio", "RSS exp", "RSS v-q");
    if (!baseline.isEmpty())
        std::printf(" | %8s %8s %6s", "base", "base", "ratio");
    std::printf("\n%-28s %-27s | %8s %8s %6s | %8s %8s %6s | %8s %8s", "", "", "wall", "wall", "wall", "CPU", "CPU",
                "CPU", "", "");
    if (!baseline.isEmpty())
        std::printf(" | %8s %8s %6s", "wall", "CPU", "wall");
    std::printf("\n");

    for (const QString &file : files) {
        // The size is in units of 1048576 bytes: a file of 5,242,880 bytes shows as 5.0 MB.
        const QString label = QStringLiteral("%1 (%2 MB)").arg(QFileInfo(file).fileName()).arg(
            QFileInfo(file).size() / 1048576.0, 0, 'f', 1);
        // One Series per query for each program; base stays empty without --baseline.
        std::vector<Series> exported(queries().size()), ours(queries().size()), base(queries().size());
        // Rounds are outer and queries inner, and mdb-export runs again before each query, so each
        // ratio pairs runs taken close together in time.
        for (int r = 0; r < runs; ++r) {
            for (std::size_t q = 0; q < queries().size(); ++q) {
                const Run e = runProcess({mdbExport, file, QStringLiteral("foglioprincipale")}, rssFile);
                const QStringList queryArgs = {QStringLiteral("--db"), file, QStringLiteral("--password"), password,
                                               queries()[q].text};
                const Run v = runProcess(QStringList{query} + queryArgs, rssFile);
                // Any failed run ends the whole benchmark with status 1.
                if (!e.ok || !v.ok)
                    return fail("esecuzione non riuscita su", file);
                exported[q].add(e);
                ours[q].add(v);
                if (!baseline.isEmpty()) {
                    const Run b = runProcess(QStringList{baseline} + queryArgs, rssFile);
                    if (!b.ok)
                        return fail("la versione di confronto non è riuscita su", file);
                    base[q].add(b);
                }
            }
        }
        for (std::size_t q = 0; q < queries().size(); ++q) {
            // Both ratios divide virenta-query's median by mdb-export's median for the same
            // query's series.
            const double ew = bench::median(exported[q].wall), ec = bench::median(exported[q].cpu);
            const double vw = bench::median(ours[q].wall), vc = bench::median(ours[q].cpu);
            std::printf("%-28s %-27s | %8.1f %8.1f %6.2f | %8.1f %8.1f %6.2f | %8ld %8ld", qPrintable(label),
                        queries()[q].label, ew, vw, vw / ew, ec, vc, vc / ec, exported[q].peakKiB, ours[q].peakKiB);
            if (!baseline.isEmpty()) {
                const double bw = bench::median(base[q].wall), bc = bench::median(base[q].cpu);
                // The baseline ratio divides its wall time by mdb-export's, as the second header
                // line marks with "wall".
                std::printf(" | %8.1f %8.1f %6.2f", bw, bc, bw / ew);
            }
            std::printf("\n");
        }

        // The data source as the plant window drives it.
        std::vector<double> openMs, firstMs, againMs, sheetMs;
        // Both keep the last round's values; they are printed only as counts beside the medians.
        int listed = 0, found = 0;
        for (int r = 0; r < runs; ++r) {
            // A fresh data source each round, so every open pays the full cost of a first open.
            jet::DataSource ds;
            ds.DatabaseName = file;
            // The password goes in the connect string in the ";PWD=" form.
            ds.Connect = QStringLiteral(";PWD=") + password;
            ds.RecordSource = kLoad;
            QElapsedTimer t;
            t.start();
            if (!ds.open())
                return fail("apertura non riuscita:", ds.lastError());
            // The open timing stops only once the column of names has been read, the list the
            // window shows.
            const QVector<jet::Value> names = ds.recordset().columnValues(QStringLiteral("Nomelatino"));
            openMs.push_back(bench::elapsedMs(t));
            listed = int(names.size());
            t.restart();
            // Reading the text of every field makes up one sheet. The values are thrown away,
            // because only the time is wanted.
            for (const QString &f : ds.recordset().fieldNames())
                ds.recordset().text(f);
            sheetMs.push_back(bench::elapsedMs(t));
            // Changing RecordSource and calling Refresh runs the search. The gap between the first
            // and the second time shows the cost of building the folded copy.
            ds.RecordSource = kSearch;
            t.restart();
            ds.Refresh();
            ds.recordset().columnValues(QStringLiteral("Nomelatino"));
            firstMs.push_back(bench::elapsedMs(t));
            t.restart();
            ds.Refresh();
            ds.recordset().columnValues(QStringLiteral("Nomelatino"));
            againMs.push_back(bench::elapsedMs(t));
            // Taken after the second search, so it counts the records the search matched.
            found = ds.recordset().RecordCount();
        }
        std::printf("%-28s data source, in process: open and list %d names %.1f ms; one sheet %.2f ms; "
                    "search (%d found) first %.1f ms, again %.1f ms\n",
                    qPrintable(label), listed, bench::median(openMs), bench::median(sheetMs), found, bench::median(firstMs),
                    bench::median(againMs));
    }
    return 0;
}
