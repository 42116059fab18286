#pragma once
// The process's resident memory, as the kernel counts it. Header only, so
// that the bare window, which links nothing but Qt Widgets, shares it.
#include <QByteArray>
#include <QFile>

inline long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}
