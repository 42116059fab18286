#include "shell/kit/FocusOutline.h"

#include "shell/kit/WindowScale.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <cmath>

namespace shell {

namespace {

// Sees every event the program delivers, before its receiver does, and
// keeps only what kind of input came last.
class InputWatcher : public QObject {
public:
    using QObject::QObject;
    bool keyboardLast = false;

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // A modifier alone may start a click (Ctrl+click): no key yet.
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: case Qt::Key_Meta:
            case Qt::Key_AltGr: case Qt::Key_CapsLock: case Qt::Key_NumLock:
                break;
            default:
                keyboardLast = true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            keyboardLast = false;
            break;
        default:
            break;
        }
        return false;
    }
};

InputWatcher *inputWatcher()
{
    // Goes with the application that owns it.
    static QPointer<InputWatcher> watcher;
    if (!watcher && QCoreApplication::instance()) {
        watcher = new InputWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    return watcher;
}

const QColor kOuter(255, 214, 0); // a warm yellow, apart from the pictures' greens and browns
const QColor kInner(0, 0, 0);
constexpr qreal kRingPixels = 2.0; // per ring, in pixels of the design
} // namespace

void paintFocusOutline(QWidget *widget)
{
    const qreal dpr = widget->devicePixelRatioF();
    // Where the widget starts in device pixels of its window: at a
    // fractional ratio that need not be a whole pixel, and each edge below
    // is moved onto the nearest whole one.
    const QPointF origin = QPointF(widget->mapTo(widget->window(), QPoint(0, 0))) * dpr;
    auto snap = [dpr](qreal logical, qreal from) {
        return (std::round(from + logical * dpr) - from) / dpr;
    };
    const qreal ring = std::max(1.0, std::round(kRingPixels * scaleOf(widget) * dpr)) / dpr;
    const qreal left = snap(0, origin.x()), right = snap(widget->width(), origin.x());
    const qreal top = snap(0, origin.y()), bottom = snap(widget->height(), origin.y());
    const QRectF outer(QPointF(left, top), QPointF(right, bottom));
    const QRectF inner = outer.adjusted(ring, ring, -ring, -ring);

    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto fillRing = [&painter, ring](const QRectF &r, const QColor &colour) {
        if (r.width() <= 2 * ring || r.height() <= 2 * ring) {
            painter.fillRect(r, colour);
            return;
        }
        painter.fillRect(QRectF(r.left(), r.top(), r.width(), ring), colour);
        painter.fillRect(QRectF(r.left(), r.bottom() - ring, r.width(), ring), colour);
        painter.fillRect(QRectF(r.left(), r.top() + ring, ring, r.height() - 2 * ring), colour);
        painter.fillRect(QRectF(r.right() - ring, r.top() + ring, ring, r.height() - 2 * ring), colour);
    };
    fillRing(outer, kOuter);
    if (inner.isValid() && !inner.isEmpty())
        fillRing(inner, kInner);
}

bool isPressKey(const QKeyEvent *e)
{
    if (e->isAutoRepeat())
        return false;
    const Qt::KeyboardModifiers others = e->modifiers() & ~Qt::KeypadModifier;
    if (others != Qt::NoModifier)
        return false;
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
}

bool showsFocusAfter(Qt::FocusReason reason, bool wasShown)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        return wasShown;
    default:
        return false;
    }
}

void followUserInput()
{
    inputWatcher();
}

Qt::FocusReason focusReasonOfLastInput()
{
    const InputWatcher *watcher = inputWatcher();
    return watcher && watcher->keyboardLast ? Qt::ShortcutFocusReason : Qt::OtherFocusReason;
}

} // namespace shell
