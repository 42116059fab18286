#include "shell/HotSpot.h"

#include "pictures/Pictures.h"
#include "shell/WindowLayout.h"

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
    setCursor(pictures::handCursor());
    setFocusPolicy(Qt::NoFocus);
}

HotSpot::HotSpot(QWidget *parent, const QString &objectName, const HotSpotPlace &place)
    : HotSpot(parent, place.rect, QString::fromUtf8(place.accessibleName), QString::fromUtf8(place.toolTip))
{
    setObjectName(objectName);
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

} // namespace shell
