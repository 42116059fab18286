#pragma once
// The program's pictures are stored with it as resources (SVG, or any
// format Qt reads). A missing or unreadable picture yields a null pixmap:
// the caller paints its plain colour instead.
#include <QPixmap>
#include <QSize>
#include <QString>

namespace shell {

// Renders the picture at size (device-independent pixels), sharp at the
// device pixel ratio dpr.
QPixmap renderPicture(const QString &resource, const QSize &size, qreal dpr = 1.0);

} // namespace shell
