#include "shell/HotSpot.h"

#include "shell/Pictures.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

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
    setCursor(handCursor());
    setFocusPolicy(Qt::NoFocus);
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

namespace {

QCursor pictureCursor(const QString &resource, const QPoint &hotSpot, Qt::CursorShape fallback)
{
    const qreal dpr = qApp && QGuiApplication::primaryScreen()
                          ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
    const QPixmap picture = renderPicture(resource, QSize(32, 32), dpr);
    if (picture.isNull())
        return QCursor(fallback);
    return QCursor(picture, hotSpot.x(), hotSpot.y());
}

} // namespace

QCursor handCursor()
{
    return pictureCursor(QStringLiteral(":/cursors/mano.svg"), QPoint(12, 1), Qt::PointingHandCursor);
}

QCursor openHandCursor()
{
    return pictureCursor(QStringLiteral(":/cursors/mano_aperta.svg"), QPoint(16, 14), Qt::OpenHandCursor);
}

} // namespace shell
