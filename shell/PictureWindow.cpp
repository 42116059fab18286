#include "shell/PictureWindow.h"

#include "shell/Pictures.h"
#include "shell/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace shell {

PictureWindow::PictureWindow(const QString &name, const QString &background,
                             bool frameless, QWidget *parent)
    : QWidget(parent, frameless ? Qt::Window | Qt::FramelessWindowHint : Qt::Window)
    , m_background(background)
{
    setObjectName(name);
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

void PictureWindow::activationRequested()
{
    // Window systems without a window manager (the offscreen one of the
    // tests) do not always activate a window that is shown again. Once the
    // window system has had its say (two turns of the event loop: its own
    // events are delivered after the posted ones), activate it here if it
    // is still not active; the activation event runs the activate step.
    static const bool unmanaged = QGuiApplication::platformName() == QLatin1String("offscreen")
                                  || QGuiApplication::platformName() == QLatin1String("minimal");
    if (!unmanaged)
        return;
    QPointer<PictureWindow> self(this);
    QTimer::singleShot(0, this, [self] {
        QTimer::singleShot(0, self, [self] {
            if (self && self->isVisible() && QApplication::activeWindow() != self)
                QApplication::setActiveWindow(self);
        });
    });
}

bool PictureWindow::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate: {
        const bool handled = QWidget::event(e);
        if (!m_active) {
            m_active = true;
            Form_Activate();
        }
        return handled;
    }
    case QEvent::WindowDeactivate:
    case QEvent::Hide:
        // A hidden window is no longer the active one, whatever the window
        // system says; showing it again is a new activation.
        if (e->type() == QEvent::WindowDeactivate || isWindow())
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
    const QPixmap picture = renderPicture(m_background, size(), devicePixelRatioF());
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

void PictureWindow::closeEvent(QCloseEvent *e)
{
    // The close box (or the window manager) closes the window the same way
    // the program does: the unload step runs and the instance is destroyed.
    Windows &windows = Windows::instance();
    if (windows.get(objectName()) == this) {
        windows.close(objectName());
        e->accept();
        return;
    }
    QWidget::closeEvent(e);
}

} // namespace shell
