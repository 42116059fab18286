// The plant window on generated plant databases (200 and 10,000 plants
// with long texts, written by virenta-benchdb), beside mdb-export of the
// same table, in one run:
//   - open: from showing the window to the list of every plant painted,
//     beside `mdb-export FILE foglioprincipale`;
//   - search: from the click on "Ricerca" (three words, OR, "Indicazioni")
//     to the result list painted, beside `mdb-export | grep -c -i -E` of
//     the same words. The field is chosen last, and the click follows
//     0.3 s later, the least time a hand takes from one button to another;
//     the first search of a window uses the folded copy of the field made
//     in that time and is shown apart, and once more with the click at
//     the very moment the field is chosen (a window of its own);
//   - a click on a line of the result, and listing every plant again;
//   - peak memory (VmHWM) of the process that ran the window, beside the
//     peak of mdb-export (through GNU time, when installed).
//
//   bench_plant_window [--plants N]... [--runs R]
//
// Each round starts a fresh process for the window (so every open is a
// first open) and runs the peers right after it. Figures are medians over
// R rounds (default 7); the window runs on the platform in force
// (offscreen when there is no display).
#include "FakeServices.h"
#include "PlantWindowAccess.h"
#include "archive/Widgets.h"
#include "platform/os/FontSubstitutes.h"
#include "platform/config/Settings.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

const char *const kWords[3] = {"tosse", "febbre", "catarro"};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Runs the event loop until `done` holds, without sleeping between turns.
template <typename F>
bool spinUntil(F done, int timeoutMs = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

// From choosing the field to the click on "Ricerca".
constexpr int kHandMoveMs = 300;

void fillSearch(archive::PlantWindowControls *c)
{
    QTest::mouseClick(c->searchPanelButton, Qt::LeftButton);
    QLineEdit *boxes[3] = {c->searchWords[0], c->searchWords[1], c->searchWords[2]};
    for (int i = 0; i < 3; ++i) {
        boxes[i]->clear();
        QTest::mouseClick(boxes[i], Qt::LeftButton);
        QTest::keyClicks(boxes[i], QString::fromLatin1(kWords[i]));
    }
    QTest::mouseClick(c->fieldOptions[2], Qt::LeftButton, {}, QPoint(6, 8));
}

// ---- the measured process: one window, opened once, searched R times ----

int windowProcess(const QString &contentDir, int runs, int pauseMs)
{
    os::installFontSubstitutes();
    config::Settings::setContentDirOverride(contentDir);
    // Message boxes are recorded, not shown: nobody is there to close them.
    fixtures::FakeServices services;
    using shell::WindowId;
    for (WindowId id : {WindowId::MainMenu, WindowId::AssociationMenu, WindowId::CreditsWindow, WindowId::ElementViewer,
                        WindowId::Splash})
        shell::Windows::instance().registerWindow(id, [] { return new QWidget; });
    shell::Windows::instance().registerWindow<archive::PlantWindow>();

    // Open: load, open the data source, activation, the list painted.
    QElapsedTimer t;
    t.start();
    shell::Windows::instance().show(WindowId::PlantWindow);
    auto *w = shell::Windows::instance().as<archive::PlantWindow>();
    if (!w)
        return 1;
    archive::PlantWindowControls *c = &archive::PlantWindowTestAccess::controls(*w);
    if (!spinUntil([&] { return c->panelHeader->text().startsWith(QLatin1String("Piante Trovate")); }))
        return 1;
    w->repaint();
    std::printf("open %.3f %s\n", t.nsecsElapsed() / 1e6, qPrintable(c->panelHeader->text()));

    for (int r = 0; r < runs; ++r) {
        fillSearch(c);
        if (pauseMs > 0)
            QTest::qWait(pauseMs);
        t.restart();
        QTest::mouseClick(c->runSearchButton, Qt::LeftButton);
        w->repaint(); // the result list drawn
        std::printf("%s %.3f %s\n", r == 0 ? "first-search" : "search", t.nsecsElapsed() / 1e6,
                    qPrintable(c->panelHeader->text()));

        // A click on a line in the middle of the result.
        const QModelIndex line = c->plantList->model()->index(c->plantList->model()->rowCount() / 2, 0);
        c->plantList->scrollTo(line);
        t.restart();
        QTest::mouseClick(c->plantList->viewport(), Qt::LeftButton, {}, c->plantList->visualRect(line).center());
        w->repaint();
        std::printf("click %.3f\n", t.nsecsElapsed() / 1e6);

        // Back to every plant ("Elenca tutte le Piante").
        QTest::mouseClick(c->searchPanelButton, Qt::LeftButton);
        QTest::mouseClick(c->resetSearchButton, Qt::LeftButton);
        t.restart();
        QTest::mouseClick(c->runSearchButton, Qt::LeftButton);
        w->repaint();
        std::printf("list-all %.3f\n", t.nsecsElapsed() / 1e6);
    }
    for (const QString &text : services.messageTexts())
        std::fprintf(stderr, "messaggio: %s\n", qPrintable(text));
    shell::Windows::instance().destroyAll();
    std::printf("peak %ld\n", peakKiB());
    return 0;
}

// ---- the comparison ----

struct Timed {
    double ms = 0;
    long peakKiB = -1;
    QByteArray out;
};

// Runs a command line through /bin/sh; peak memory through GNU time when
// it is installed.
Timed runShell(const QString &script, const QStringList &args, bool measurePeak)
{
    QTemporaryDir tmp;
    const QString peakFile = tmp.filePath(QStringLiteral("peak"));
    QStringList argv{QStringLiteral("-c"), script, QStringLiteral("sh")};
    argv += args;
    QString program = QStringLiteral("/bin/sh");
    if (measurePeak && QFileInfo::exists(QStringLiteral("/usr/bin/time"))) {
        argv = QStringList{QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), peakFile, program} + argv;
        program = QStringLiteral("/usr/bin/time");
    }
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(program, argv);
    p.waitForFinished(-1);
    Timed r;
    r.ms = t.nsecsElapsed() / 1e6;
    r.out = p.readAllStandardOutput();
    QFile f(peakFile);
    if (f.open(QIODevice::ReadOnly))
        r.peakKiB = f.readAll().trimmed().toLong();
    return r;
}

struct Figures {
    std::map<QByteArray, std::vector<double>> ms;
    std::map<QByteArray, QByteArray> note;
    long peakKiB = 0;
};

// pauseMs: the time between choosing the field and the click. With no
// pause only the first search is kept, as "first-search-at-once".
bool runWindowProcess(const QString &contentDir, int runs, int pauseMs, Figures *f)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VIRENTA_BENCH_CHILD"), contentDir);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) && !env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--runs"), QString::number(runs),
                                                      QStringLiteral("--pause"), QString::number(pauseMs)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        return false;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() < 2)
            continue;
        if (words[0] == "peak") {
            f->peakKiB = std::max(f->peakKiB, words[1].toLong());
            continue;
        }
        QByteArray key = words[0];
        if (pauseMs == 0) {
            if (key != "first-search")
                continue;
            key = "first-search-at-once";
        }
        f->ms[key].push_back(words[1].toDouble());
        if (words.size() > 2)
            f->note[key] = line.mid(words[0].size() + words[1].size() + 2);
    }
    return true;
}

void printLine(const char *what, double ours, const char *peerName, double peer, const QByteArray &note = {})
{
    if (peer > 0)
        std::printf("  %-34s %9.1f ms   %-26s %9.1f ms   %6.2fx  %s\n", what, ours, peerName, peer, ours / peer,
                    note.constData());
    else
        std::printf("  %-34s %9.1f ms   %-26s %12s   %7s  %s\n", what, ours, peerName, "", "", note.constData());
}

int compare(int plants, int runs, const QString &benchdb)
{
    QTemporaryDir dir;
    const QString db = dir.path() + QStringLiteral("/Fogliopriprova.mdb");
    if (QProcess::execute(benchdb, {QStringLiteral("--out"), db, QStringLiteral("--plants"), QString::number(plants)}) != 0) {
        std::fprintf(stderr, "virenta-benchdb non ha scritto il database\n");
        return 1;
    }
    const QString grep = QStringLiteral("mdb-export \"$1\" foglioprincipale | grep -c -i -E '%1|%2|%3'")
                             .arg(QLatin1String(kWords[0]), QLatin1String(kWords[1]), QLatin1String(kWords[2]));
    Figures f;
    std::vector<double> exportMs, grepMs;
    long exportPeak = -1;
    QByteArray grepCount;
    const int searchesPerWindow = 5;
    for (int r = 0; r < runs; ++r) {
        if (!runWindowProcess(dir.path(), searchesPerWindow, kHandMoveMs, &f)
            || !runWindowProcess(dir.path(), 1, 0, &f)) {
            std::fprintf(stderr, "la finestra delle piante non si apre\n");
            return 1;
        }
        const Timed exported = runShell(QStringLiteral("mdb-export \"$1\" foglioprincipale > /dev/null"), {db}, true);
        exportMs.push_back(exported.ms);
        exportPeak = std::max(exportPeak, exported.peakKiB);
        const Timed grepped = runShell(grep, {db}, false);
        grepMs.push_back(grepped.ms);
        grepCount = grepped.out.trimmed();
    }

    std::printf("Plant window, %d plants (%.1f MB), %d rounds, median wall time\n", plants,
                QFileInfo(db).size() / 1e6, runs);
    std::printf("  %-34s %12s   %-26s %12s   %7s\n", "", "ours", "peer", "peer", "ratio");
    printLine("open window to list shown", median(f.ms["open"]), "mdb-export of the table", median(exportMs),
              f.note["open"]);
    printLine("first search, click to list", median(f.ms["first-search"]), "mdb-export | grep -E",
              median(grepMs), f.note["first-search"]);
    printLine("  the same, clicked with the choice", median(f.ms["first-search-at-once"]), "mdb-export | grep -E",
              median(grepMs), f.note["first-search-at-once"]);
    printLine("search again, click to list", median(f.ms["search"]), "mdb-export | grep -E", median(grepMs),
              f.note["search"]);
    printLine("click on a result line", median(f.ms["click"]), "", 0);
    printLine("list all plants again", median(f.ms["list-all"]), "mdb-export of the table", median(exportMs));
    std::printf("  %-34s %9.1f MB   %-26s", "peak memory of the window", f.peakKiB / 1024.0, "mdb-export of the table");
    if (exportPeak > 0)
        std::printf(" %9.1f MB   %6.2fx\n", exportPeak / 1024.0, double(f.peakKiB) / exportPeak);
    else
        std::printf(" %12s\n", "(no GNU time)");
    std::printf("  (grep found %s lines)\n\n", grepCount.constData());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QString child = qEnvironmentVariable("VIRENTA_BENCH_CHILD");
    if (!child.isEmpty()) {
        QApplication app(argc, argv);
        const QStringList args = app.arguments();
        const int i = int(args.indexOf(QStringLiteral("--runs")));
        const int p = int(args.indexOf(QStringLiteral("--pause")));
        return windowProcess(child, i > 0 && i + 1 < args.size() ? std::max(1, args[i + 1].toInt()) : 5,
                             p > 0 && p + 1 < args.size() ? std::max(0, args[p + 1].toInt()) : kHandMoveMs);
    }

    QCoreApplication app(argc, argv);
    QList<int> plants;
    int runs = 7;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--plants"))
            plants << std::max(1, args[i + 1].toInt());
        else if (args[i] == QLatin1String("--runs"))
            runs = std::max(1, args[i + 1].toInt());
    }
    if (plants.isEmpty())
        plants = {200, 10000};
    for (int n : plants)
        if (compare(n, runs, QStringLiteral(VIRENTA_BENCHDB_TOOL)) != 0)
            return 1;
    return 0;
}
