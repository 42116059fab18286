/*
 * Orders controls by where they lie in their window: sorted by top edge, then cut into rows, and
 * each row sorted by left edge. paintedButtons gathers the window's direct children that are
 * pressable hot spots or picture boxes and passes them through the same ordering, so Tab and the
 * check in the window's show step see them in one order.
 */
#include "shell/kit/ReadingOrder.h"

#include "shell/kit/HotSpot.h"
#include "shell/kit/Widgets.h"

#include <QWidget>
#include <algorithm>

namespace shell {

namespace {
// Where a control lies in its window.
QRect placeOf(const QWidget *w)
{
    // Mapped to the window's top left corner, so controls under different parents compare in one
    // frame.
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}
} // namespace

QList<QWidget *> inReadingOrder(QList<QWidget *> controls)
{
    // Stable, so controls with the same top keep the order they came in.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const QWidget *a, const QWidget *b) { return placeOf(a).top() < placeOf(b).top(); });
    QList<QWidget *> ordered;
    ordered.reserve(controls.size());
    for (qsizetype first = 0; first < controls.size();) {
        const QRect head = placeOf(controls[first]);
        qsizetype end = first + 1;
        while (end < controls.size()) {
            // Side by side: each one's middle within the other's height (a
            // tall document beside a column of buttons shares no row).
            const QRect next = placeOf(controls[end]);
            auto within = [](const QRect &a, const QRect &b) {
                return a.center().y() >= b.top() && a.center().y() <= b.bottom();
            };
            // Each control is tested against the row's first one only. With a head at top 10 and
            // height 20 (middle 19) and a next control at top 15 and height 20 (middle 24), each
            // middle lies within the other's span, so they share a row.
            if (!within(next, head) || !within(head, next))
                break;
            ++end;
        }
        QList<QWidget *> row = controls.mid(first, end - first);
        std::stable_sort(row.begin(), row.end(),
                         [](const QWidget *a, const QWidget *b) { return placeOf(a).left() < placeOf(b).left(); });
        ordered << row;
        first = end;
    }
    return ordered;
}

QList<QWidget *> paintedButtons(const QWidget *window)
{
    QList<QWidget *> buttons;
    for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (auto *spot = qobject_cast<HotSpot *>(child); spot && spot->pressable())
            buttons << spot;
        else if (auto *box = qobject_cast<PictureBox *>(child); box && box->pressable())
            buttons << box;
    }
    return inReadingOrder(buttons);
}

} // namespace shell
