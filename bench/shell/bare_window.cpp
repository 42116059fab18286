// The peer of bench_shell_startup: the least a Qt program with one
// 800 x 600 window costs. It links Qt Widgets only, shows an empty window
// and prints "painted" and its memory when the window is first painted.
#include "testsupport/BenchMeasures.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_painted)
            return;
        m_painted = true;
        QTimer::singleShot(0, this, [] {
            std::printf("painted %ld\n", bench::residentKiB());
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    Window w;
    w.setFixedSize(800, 600);
    w.show();
    return application.exec();
}
