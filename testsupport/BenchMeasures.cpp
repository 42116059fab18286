/*
 * Implements the benchmark measures with POSIX getrusage and clock_gettime, Linux's
 * /proc/self/status, and GNU time for a child's own peak. The GNU time pair works in order:
 * withGnuTime() wraps the command so that time writes the peak, in KiB, to peakFile, and
 * peakFromGnuTime() reads it back once the child has ended.
 */
#include "testsupport/BenchMeasures.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <ctime>

namespace bench {

namespace {
const QString kGnuTime = QStringLiteral("/usr/bin/time");

// Seconds times 1000 plus microseconds over 1000: 2 s and 500 us give 2000.5 ms.
double toMs(const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }
} // namespace

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Takes index size / 2 after sorting: {3, 1, 2, 4} sorts to {1, 2, 3, 4}, and index 2 gives 3,
    // the upper middle. The sort works on the copy passed in.
    return values[values.size() / 2];
}

double elapsedMs(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return toMs(usage.ru_utime) + toMs(usage.ru_stime);
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

long peakKiB(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss; // KiB on Linux
}

bool gnuTimeInstalled()
{
    return QFileInfo::exists(kGnuTime);
}

QStringList withGnuTime(const QStringList &command, const QString &peakFile)
{
    if (!gnuTimeInstalled())
        return command;
    // -f %M makes GNU time print only the peak resident size, and -o writes it to peakFile, so the
    // child's own output stays apart.
    return QStringList{kGnuTime, QStringLiteral("-f"), QStringLiteral("%M"), QStringLiteral("-o"), peakFile}
           + command;
}

long peakFromGnuTime(const QString &peakFile)
{
    QFile f(peakFile);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // A failed command adds a line of its own before the figure.
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    bool ok = false;
    const long kib = lines.last().trimmed().toLong(&ok);
    return ok ? kib : -1;
}

} // namespace bench
