#include "shell/kit/HotSpot.h"

#include "shell/kit/Accessibility.h"
#include "shell/kit/FocusOutline.h"
#include "shell/kit/WindowLayout.h"
#include "shell/kit/WindowScale.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace shell {

HotSpot::HotSpot(QWidget *parent, const QRect &rect, const QString &accessibleName,
                 const QString &toolTip)
    : QLabel(parent)
{
    setGeometry(rect);
    setAccessibleName(accessibleName);
    if (!toolTip.isEmpty())
        setToolTip(toolTip);
    // Only the painted button beneath shows: no fill, no frame, no text.
    setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    setPointer(this, Pointer::Hand);
    setFocusPolicy(Qt::TabFocus);
    installAccessibility();
}

HotSpot::HotSpot(QWidget *parent, const QString &objectName, const HotSpotPlace &place)
    : HotSpot(parent, place.rect, QString::fromUtf8(place.accessibleName), QString::fromUtf8(place.toolTip))
{
    setObjectName(objectName);
}

void HotSpot::press()
{
    if (m_pressable && isEnabled())
        emit clicked();
}

void HotSpot::setPressable(bool pressable)
{
    m_pressable = pressable;
    setFocusPolicy(pressable ? Qt::TabFocus : Qt::NoFocus);
}

bool HotSpot::event(QEvent *e)
{
    // A switched-off hot spot takes the click and does nothing with it:
    // passed on, it would count as a click on the window beneath.
    if (!isEnabled()) {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            e->accept();
            return true;
        default:
            break;
        }
    }
    return QLabel::event(e);
}

void HotSpot::mousePressEvent(QMouseEvent *e)
{
    m_click.press(e);
    e->accept();
}

void HotSpot::mouseReleaseEvent(QMouseEvent *e)
{
    const bool click = m_click.release(e, rect());
    e->accept();
    if (click)
        emit clicked();
}

void HotSpot::mouseDoubleClickEvent(QMouseEvent *e)
{
    // A double click is one click followed by a double click, never two
    // clicks: a button clicked twice quickly acts once.
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
    e->accept();
}

void HotSpot::keyPressEvent(QKeyEvent *e)
{
    if (m_pressable && isPressKey(e)) {
        e->accept();
        press();
        return;
    }
    // Every other key is the window's (Escape, for one).
    QLabel::keyPressEvent(e);
}

void HotSpot::focusInEvent(QFocusEvent *e)
{
    m_showsFocus = showsFocusAfter(e->reason(), m_showsFocus);
    QLabel::focusInEvent(e);
    update();
}

void HotSpot::focusOutEvent(QFocusEvent *e)
{
    // Leaving for another window keeps the outline for the return.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason)
        m_showsFocus = false;
    QLabel::focusOutEvent(e);
    update();
}

void HotSpot::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    if (m_showsFocus && hasFocus())
        paintFocusOutline(this);
}

} // namespace shell
