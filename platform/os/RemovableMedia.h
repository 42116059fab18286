#pragma once
// Removable media stand where the drive letters D: to Z: stood: the
// folders mounted below the usual mount roots are the candidate drives.
#include <QString>
#include <QStringList>

namespace os {

// /media/$USER, /run/media/$USER, /media, /mnt, in this order.
QStringList defaultMediaRoots();

// The folders directly below each root, each root's entries sorted by
// name, roots in the given order, without the roots themselves and
// without repeats; at most limit entries (23, as many as D: to Z:).
QStringList removableMediaCandidates(const QStringList &roots = defaultMediaRoots(),
                                     int limit = 23);

} // namespace os
