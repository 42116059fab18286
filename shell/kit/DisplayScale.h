#pragma once
// The display scale: from design pixels to the screen.
//
// Every window is designed in pixels of its client area (800 x 600 for the
// picture windows); layout tables, hot spots and tests speak those design
// pixels. One factor per window takes them to the screen's
// device-independent pixels, on top of the desktop's own scale (the device
// pixel ratio Qt applies below us). The factor is the user's zoom, where
// 1 is the desktop's scale, but never more than lets the whole window,
// frame included, lie in the screen's work area.
//
// Invariants: a factor is positive; a design rectangle maps edge by edge
// (each edge rounded), so controls that touch in the design touch on the
// screen, and a window of design size maps to exactly the client size the
// fit allowed for.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace shell::scale {

// The zoom steps the user moves through with Ctrl and + / Ctrl and -.
inline constexpr qreal kSmallestZoom = 0.5;
inline constexpr qreal kLargestZoom = 2.0;
inline constexpr qreal kZoomStep = 0.1;
// No window is drawn smaller than this, however small the screen.
inline constexpr qreal kSmallestFactor = 0.1;

// The largest factor at which a window of design size, with the frame the
// window manager puts around it, fits in room (all in device-independent
// pixels).
qreal fitting(QSize design, QSize room, QMargins frame);

// The factor a window is shown at: the zoom, unless less fits.
qreal chosen(qreal zoom, qreal fits);

// The zoom one step above or below what a window shows now; the same
// factor at the ends of the steps.
qreal zoomedIn(qreal shown);
qreal zoomedOut(qreal shown);

int toScreen(int design, qreal factor);
QPoint toScreen(QPoint design, qreal factor);
QSize toScreen(QSize design, qreal factor);
QRect toScreen(const QRect &design, qreal factor);
QPoint toDesign(QPoint screen, qreal factor);
QRect toDesign(const QRect &screen, qreal factor);

} // namespace shell::scale
