#pragma once
// The program's pictures, compiled in as resources: the one place that
// draws them. A name without a leading ':' or '/' is looked up among
// ":/pictures/".
#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>

namespace pictures {

// ":/pictures/<name>" for a bare name; a resource or file path as given.
QString path(const QString &name);

// The picture drawn at size (device-independent pixels), sharp at the
// device pixel ratio dpr. A missing or unreadable picture gives a null
// image: the caller paints its plain colour instead.
QImage renderImage(const QString &name, QSize size, qreal dpr = 1.0);
// The same for the screen, kept in the pixmap cache: windows repaint
// their pictures often and draw each one once per size and ratio. A
// picture the build has drawn ahead at this size (the splash) is read
// from that copy.
QPixmap render(const QString &name, QSize size, qreal dpr = 1.0);

// A 32 x 32 pointer from ":/cursors/<name>" (or a path), drawn at
// deviceScale times that size in device pixels (the window's display scale
// times its screen's pixel ratio), with the hot spot, given in pixels of
// the 32 x 32 design, on the same point of the larger picture; fallback
// when the picture is missing. The picture and the hot spot are in device
// pixels (pixel ratio 1): the window system puts a pointer's hot spot at
// that pixel of its picture, whatever ratio the picture claims.
QCursor cursor(const QString &name, QPoint hotSpot, Qt::CursorShape fallback, qreal deviceScale);
// The same for the primary screen's pixel ratio.
QCursor cursor(const QString &name, QPoint hotSpot, Qt::CursorShape fallback = Qt::ArrowCursor);

// The program's two pointers.
QCursor handCursor(qreal deviceScale);     // pointing hand, hot spot (12, 1) on the fingertip
QCursor openHandCursor(qreal deviceScale); // open hand, hot spot (16, 14) in the palm
QCursor handCursor();
QCursor openHandCursor();

} // namespace pictures
