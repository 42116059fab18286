// Start-up time of the shell from process start to the splash on screen,
// and the memory of the running shell, side by side with a bare Qt window
// of the same size (bench_bare_window: Qt Widgets only, the least any Qt
// program of this kind costs).
//
//   bench_shell_startup [runs]     (run it under xvfb-run or on a desktop)
//
// The programs are started in turn, round after round, so that a busy
// moment of the machine weighs on each alike. The same executable is the
// measured program when VIRENTA_BENCH_CHILD is set: "shell" runs the
// program's own start-up (splash with its installation check) and reports
// when the splash is first painted; "shell-visited" then opens every shell
// window once before reporting its memory.
#include "app/ProgramWindows.h"
#include "app/Startup.h"
#include "shell/windows/Splash.h"
#include "shell/kit/WindowRegistry.h"

#include "ResidentMemory.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

// Reports the first paint of a window, then runs what follows.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *w, std::function<void()> then) : m_then(std::move(then)) { w->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, this, [this] { m_then(); });
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_then;
    bool m_done = false;
};

void report(const char *what)
{
    std::printf("%s %ld\n", what, residentKiB());
    std::fflush(stdout);
}

int child(int argc, char **argv, const QByteArray &mode)
{
    QApplication application(argc, argv);
    app::prepareApplication(application);
    app::registerProgramWindows();
    if (!app::startProgram())
        return 3;
    QWidget *splash = shell::Windows::instance().get(shell::WindowId::Splash);
    const bool visitAll = mode == "shell-visited";
    FirstPaint probe(splash, [visitAll] {
        if (visitAll) {
            shell::Windows &w = shell::Windows::instance();
            w.as<shell::Splash>()->handOver();
            using shell::WindowId;
            for (WindowId id : {WindowId::AssociationMenu, WindowId::ThanksWindow, WindowId::CreditsWindow, WindowId::RequirementsWindow,
                                WindowId::PresentationWindow, WindowId::CurriculumWindow, WindowId::ActivitiesWindow,
                                WindowId::MembershipWindow, WindowId::BibliographyWindow, WindowId::ElementViewer}) {
                w.show(id);
                QCoreApplication::processEvents();
            }
        }
        report("painted");
        QCoreApplication::exit(0);
    });
    return application.exec();
}

struct Result {
    QList<double> ms;
    long rss = 0;
};

// One start of a program, to its first line on standard output.
void measureOnce(const QString &program, const QString &mode, const QString &contentDir, Result *r)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!mode.isEmpty())
        env.insert(QStringLiteral("VIRENTA_BENCH_CHILD"), mode);
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {QStringLiteral("--content-dir"), contentDir});
    if (!p.waitForStarted() || !p.waitForReadyRead(20000)) {
        std::fprintf(stderr, "%s %s: no answer\n", qPrintable(program), qPrintable(mode));
        p.kill();
        p.waitForFinished();
        return;
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    const QList<QByteArray> words = p.readLine().trimmed().split(' ');
    p.waitForFinished();
    r->ms << ms;
    r->rss = std::max(r->rss, words.value(1).toLong());
}

double median(const QList<double> &sorted)
{
    return sorted.isEmpty() ? 0 : sorted[sorted.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = qgetenv("VIRENTA_BENCH_CHILD");
    if (!mode.isEmpty())
        return child(argc, argv, mode);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    // Installed content, so that the splash goes straight to its picture.
    QTemporaryDir content;
    QDir(content.path()).mkpath(QStringLiteral("html"));
    QFile marker(content.path() + QStringLiteral("/html/acqua.rtf"));
    if (marker.open(QIODevice::WriteOnly))
        marker.write("{\\rtf1 Acqua}");
    marker.close();

    struct Program {
        const char *label;
        QString program;
        QString mode;
        Result result;
    };
    const QString self = QCoreApplication::applicationFilePath();
    const QString bare = QFileInfo(self).dir().filePath(QStringLiteral("bench_bare_window"));
    Program programs[] = {{"bare Qt window 800x600", bare, QString(), {}},
                          {"virenta: splash on screen", self, QStringLiteral("shell"), {}},
                          {"virenta: every shell window open", self, QStringLiteral("shell-visited"), {}}};
    for (int i = 0; i < runs; ++i)
        for (Program &p : programs)
            measureOnce(p.program, p.mode, content.path(), &p.result);

    std::printf("platform: %s, %d runs each, in turn\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "default",
                runs);
    std::printf("%-34s %10s %10s %10s %12s %8s\n", "program", "min ms", "median ms", "max ms", "RSS KiB",
                "ratio");
    const double bareMedian = [&] {
        std::sort(programs[0].result.ms.begin(), programs[0].result.ms.end());
        return median(programs[0].result.ms);
    }();
    for (Program &p : programs) {
        QList<double> &ms = p.result.ms;
        if (ms.isEmpty())
            continue;
        std::sort(ms.begin(), ms.end());
        std::printf("%-34s %10.1f %10.1f %10.1f %12ld %7.2fx\n", p.label, ms.first(), median(ms), ms.last(),
                    p.result.rss, bareMedian > 0 ? median(ms) / bareMedian : 0.0);
    }
    return 0;
}
