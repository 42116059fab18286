#include "shell/kit/DisplayScale.h"

#include <QtMath>
#include <algorithm>

namespace shell::scale {

namespace {
// Steps are compared with this much slack: a factor that fits may lie a
// hair off a step after floating-point division.
constexpr qreal kSlack = 0.001;
constexpr int kSteps = int((kLargestZoom - kSmallestZoom) / kZoomStep + 0.5);

qreal step(int i) { return kSmallestZoom + i * kZoomStep; }
} // namespace

qreal fitting(QSize design, QSize room, QMargins frame)
{
    if (design.isEmpty())
        return 1.0;
    const qreal width = room.width() - frame.left() - frame.right();
    const qreal height = room.height() - frame.top() - frame.bottom();
    const qreal fits = std::min(width / design.width(), height / design.height());
    return std::max(kSmallestFactor, fits);
}

qreal chosen(qreal zoom, qreal fits)
{
    return std::max(kSmallestFactor, std::min(zoom, fits));
}

qreal zoomedIn(qreal shown)
{
    for (int i = 0; i <= kSteps; ++i)
        if (step(i) > shown + kSlack)
            return step(i);
    return kLargestZoom;
}

qreal zoomedOut(qreal shown)
{
    for (int i = kSteps; i >= 0; --i)
        if (step(i) < shown - kSlack)
            return step(i);
    return kSmallestZoom;
}

int toScreen(int design, qreal factor)
{
    return qRound(design * factor);
}

QPoint toScreen(QPoint design, qreal factor)
{
    return {toScreen(design.x(), factor), toScreen(design.y(), factor)};
}

QSize toScreen(QSize design, qreal factor)
{
    return {toScreen(design.width(), factor), toScreen(design.height(), factor)};
}

QRect toScreen(const QRect &design, qreal factor)
{
    // Edge by edge: the right edge of one control and the left edge of its
    // neighbour round to the same pixel.
    const int left = toScreen(design.x(), factor);
    const int top = toScreen(design.y(), factor);
    const int right = toScreen(design.x() + design.width(), factor);
    const int bottom = toScreen(design.y() + design.height(), factor);
    return QRect(left, top, right - left, bottom - top);
}

QPoint toDesign(QPoint screen, qreal factor)
{
    // The design pixel under the screen pixel's centre.
    return {qFloor((screen.x() + 0.5) / factor), qFloor((screen.y() + 0.5) / factor)};
}

QRect toDesign(const QRect &screen, qreal factor)
{
    const int left = qRound(screen.x() / factor);
    const int top = qRound(screen.y() / factor);
    const int right = qRound((screen.x() + screen.width()) / factor);
    const int bottom = qRound((screen.y() + screen.height()) / factor);
    return QRect(left, top, right - left, bottom - top);
}

} // namespace shell::scale
