#pragma once
// Tells a click from a press: the left button pressed, then released inside
// the control, as the window system counts a click. A double click is one
// click: its second press (which Qt hands to mousePressEvent as a double
// click event unless the control takes double clicks itself) starts none.
#include <QMouseEvent>
#include <QRect>

namespace shell {

class ClickTracker {
public:
    void press(const QMouseEvent *e)
    {
        m_pressed = e->button() == Qt::LeftButton && e->type() != QEvent::MouseButtonDblClick;
    }

    // True when this release completes a click; a release outside area
    // (when one is given) cancels it.
    bool release(const QMouseEvent *e, const QRect &area = QRect())
    {
        const bool inside = area.isNull() || area.contains(e->position().toPoint());
        const bool click = m_pressed && e->button() == Qt::LeftButton && inside;
        m_pressed = false;
        return click;
    }

private:
    bool m_pressed = false;
};

} // namespace shell
