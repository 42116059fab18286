#include "shell/PictureWindow.h"

#include "pictures/Pictures.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace shell {

PictureWindow::PictureWindow(WindowId id, const QString &background, bool frameless, QWidget *parent)
    : QWidget(parent, frameless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window)
    , m_id(id)
    , m_background(background)
{
    setObjectName(windowName(id));
    setFixedSize(800, 600);
    // The window colour shows wherever the picture is missing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
}

void PictureWindow::setBackground(const QString &resource)
{
    m_background = resource;
    update();
}

QString PictureWindow::background() const
{
    return m_background;
}

void PictureWindow::centerOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

bool PictureWindow::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        // A message box over the window is not another window of the
        // program: coming back from it is no activation.
        if (m_awayForModal) {
            m_awayForModal = false;
            return QWidget::event(e);
        }
        if (!m_active) {
            const bool handled = QWidget::event(e);
            m_active = true;
            Form_Activate();
            return handled;
        }
        break;
    case QEvent::WindowDeactivate:
        m_active = false;
        m_awayForModal = QApplication::activeModalWidget() != nullptr
                         && QApplication::activeModalWidget() != this;
        break;
    case QEvent::Hide:
        // A hidden window is no longer the active one, whatever the window
        // system says; showing it again is a new activation.
        if (isWindow())
            m_active = false;
        break;
    default:
        break;
    }
    return QWidget::event(e);
}

void PictureWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPixmap picture = pictures::render(m_background, size(), devicePixelRatioF());
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!picture.isNull())
        painter.drawPixmap(0, 0, picture);
}

void PictureWindow::mousePressEvent(QMouseEvent *e)
{
    m_click.press(e);
    QWidget::mousePressEvent(e);
}

void PictureWindow::mouseReleaseEvent(QMouseEvent *e)
{
    // A click is a left press and release on the bare surface.
    const bool click = m_click.release(e, rect());
    QWidget::mouseReleaseEvent(e);
    if (click)
        Form_Click();
}

bool PictureWindow::closeRequested()
{
    Windows::instance().close(m_id);
    return true;
}

void PictureWindow::closeEvent(QCloseEvent *e)
{
    if (Windows::instance().get(m_id) != this) {
        QWidget::closeEvent(e);
        return;
    }
    if (closeRequested())
        e->accept();
    else
        e->ignore();
}

} // namespace shell
