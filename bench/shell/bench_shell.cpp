// Start-up time of the shell from process start to the splash on screen,
// and the memory of the running shell, side by side with a bare Qt window
// of the same size (the least any Qt program of this kind costs).
//
//   bench_shell_startup [runs]     (run it under xvfb-run or on a desktop)
//
// The same executable is the measured program when VIRENTA_BENCH_CHILD is
// set: "shell" runs the program's own start-up (splash with its
// installation check) and reports when the splash is first painted;
// "shell-visited" then opens every shell window once before reporting its
// memory; "bare" shows an empty 800 x 600 window.
#include "app/ProgramWindows.h"
#include "app/Startup.h"
#include "shell/Form3.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

long rssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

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
    std::printf("%s %ld\n", what, rssKiB());
    std::fflush(stdout);
}

int child(int argc, char **argv, const QByteArray &mode)
{
    QApplication application(argc, argv);
    if (mode == "bare") {
        QWidget w;
        w.setFixedSize(800, 600);
        FirstPaint probe(&w, [] { report("painted"); QCoreApplication::exit(0); });
        w.show();
        return application.exec();
    }
    app::prepareApplication(application);
    app::registerProgramWindows();
    if (!app::startProgram())
        return 3;
    QWidget *splash = shell::Windows::instance().get(shell::WindowId::Form3);
    const bool visitAll = mode == "shell-visited";
    FirstPaint probe(splash, [visitAll] {
        if (visitAll) {
            shell::Windows &w = shell::Windows::instance();
            w.as<shell::Form3>()->Timer1_Timer();
            using shell::WindowId;
            for (WindowId id : {WindowId::Form2, WindowId::frmtanks, WindowId::FormSviluppo, WindowId::FrmRequisiti,
                                WindowId::FrmPresentazione, WindowId::FrmCurriculum, WindowId::FrmAttivita,
                                WindowId::FrmIscrizione, WindowId::Frm_Bibbliografia, WindowId::VideaElementi}) {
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

Result measure(const QString &mode, int runs, const QString &contentDir)
{
    Result r;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VIRENTA_BENCH_CHILD"), mode);
        p.setProcessEnvironment(env);
        QElapsedTimer clock;
        clock.start();
        p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--content-dir"), contentDir});
        if (!p.waitForStarted() || !p.waitForReadyRead(20000)) {
            std::fprintf(stderr, "%s: no answer\n", qPrintable(mode));
            p.kill();
            p.waitForFinished();
            continue;
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        const QList<QByteArray> words = p.readLine().trimmed().split(' ');
        p.waitForFinished();
        r.ms << ms;
        r.rss = std::max(r.rss, words.value(1).toLong());
    }
    std::sort(r.ms.begin(), r.ms.end());
    return r;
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

    std::printf("platform: %s, %d runs each\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "default",
                runs);
    std::printf("%-34s %10s %10s %10s %12s\n", "program", "min ms", "median ms", "max ms", "RSS KiB");
    for (const auto &[label, m] : {std::pair{"bare Qt window 800x600", "bare"},
                                   std::pair{"virenta: splash on screen", "shell"},
                                   std::pair{"virenta: every shell window open", "shell-visited"}}) {
        const Result r = measure(QLatin1String(m), runs, content.path());
        if (r.ms.isEmpty())
            continue;
        std::printf("%-34s %10.1f %10.1f %10.1f %12ld\n", label, r.ms.first(), r.ms[r.ms.size() / 2],
                    r.ms.last(), r.rss);
    }
    return 0;
}
