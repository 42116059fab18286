#pragma once
// What the benchmarks measure, measured one way in all of them: wall and
// CPU time, resident and peak memory, and the median that a series of
// rounds is reported by.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <sys/resource.h>

#include <vector>

namespace bench {

// The middle value of a series (the upper middle of an even count); 0 for
// an empty series.
double median(std::vector<double> values);

// Milliseconds since the timer started.
double elapsedMs(const QElapsedTimer &timer);
// User and system CPU time of this process (RUSAGE_SELF) or of its ended
// and waited-for children (RUSAGE_CHILDREN).
double cpuMs(int who);
// CPU time of the calling thread alone.
double threadCpuMs();

// This process's resident memory now (VmRSS), in KiB; -1 when unknown.
long residentKiB();
// The peak resident memory of this process (RUSAGE_SELF) or of the
// largest of its ended children (RUSAGE_CHILDREN), in KiB.
long peakKiB(int who = RUSAGE_SELF);

// A child's own peak through GNU time, when installed: a child started from
// a large process would otherwise be charged the parent's pages it shares
// until it replaces its image. withGnuTime() returns the command to run
// instead (the command itself when GNU time is missing), and
// peakFromGnuTime() the peak it wrote, -1 when none.
bool gnuTimeInstalled();
QStringList withGnuTime(const QStringList &command, const QString &peakFile);
long peakFromGnuTime(const QString &peakFile);

} // namespace bench
