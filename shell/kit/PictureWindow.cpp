#include "shell/kit/PictureWindow.h"

#include "pictures/Pictures.h"
#include "shell/kit/Accessibility.h"
#include "shell/kit/FocusOutline.h"
#include "shell/kit/ReadingOrder.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/ScaledStyle.h"
#include "shell/kit/ScreenFit.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QKeyEvent>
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
    ScaledStyle::install();
    setFixedSize(800, 600);
    m_fit = new ScreenFit(this, QSize(800, 600));
    // The window colour shows wherever the picture is missing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    installAccessibility();
    followUserInput();
}

void PictureWindow::setBackground(const QString &resource)
{
    m_background = resource;
    m_picture = QPixmap();
    update();
}

QString PictureWindow::background() const
{
    return m_background;
}

void PictureWindow::centerOnScreen()
{
    m_fit->centreOnScreen();
}

void PictureWindow::centreOver(QWidget *other)
{
    m_fit->centreOver(other);
}

QSize PictureWindow::designSize() const
{
    return m_fit->designSize();
}

void PictureWindow::setDesignSize(QSize design)
{
    m_fit->setDesignSize(design);
}

qreal PictureWindow::displayScale() const
{
    return m_fit->factor();
}

namespace {
// The program's windows other than window: a window that becomes the
// program's active one leaves them, and their next activation is a return.
QList<PictureWindow *> otherWindows(const PictureWindow *window)
{
    QList<PictureWindow *> others;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *pw = qobject_cast<PictureWindow *>(w); pw && pw != window)
            others << pw;
    return others;
}
} // namespace

bool PictureWindow::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        // Activation is coming back from another window of the program, or
        // being shown. The window losing the focus to a message box of the
        // program or to another application (the browser that the page
        // button starts, a switch of application) and getting it back is
        // not: only another window of the program leaves this one.
        if (!m_active) {
            const bool handled = QWidget::event(e);
            m_active = true;
            for (PictureWindow *other : otherWindows(this))
                other->m_active = false;
            activated();
            return handled;
        }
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

void PictureWindow::setTabStops(const QList<QWidget *> &stops)
{
    m_tabStopsSet = true;
    m_tabStops.clear();
    for (QWidget *w : stops)
        if (w && w != this && (w->focusPolicy() & Qt::TabFocus))
            m_tabStops << w;
}

QList<QWidget *> PictureWindow::tabStops() const
{
    QList<QWidget *> stops;
    for (const QPointer<QWidget> &w : m_tabStops)
        if (w)
            stops << w;
    return stops;
}

namespace {
// A control under a sibling that covers it whole (the plant list under an
// open panel) is out of sight, and so out of Tab's reach.
bool isCovered(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return false;
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
        const auto *above = qobject_cast<const QWidget *>(siblings[i]);
        if (above && !above->isWindow() && above->isVisibleTo(parent) && above->geometry().contains(w->geometry()))
            return true;
    }
    return false;
}
} // namespace

bool PictureWindow::focusNextPrevChild(bool next)
{
    QList<QWidget *> open;
    for (QWidget *w : tabStops())
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !isCovered(w))
            open << w;
    if (open.isEmpty())
        return QWidget::focusNextPrevChild(next);
    QWidget *current = focusWidget();
    // Qt passes the focus on this way too when the control holding it is
    // hidden or switched off: that is no Tab, and the outline shows only if
    // the user is on the keyboard.
    const bool passedOn = current && (!current->isVisibleTo(this) || !current->isEnabled());
    const Qt::FocusReason reason =
        passedOn ? focusReasonOfLastInput() : next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    // From the window itself, or a control Tab does not visit: the first
    // (or, going back, the last).
    const qsizetype at = open.indexOf(current);
    const qsizetype count = open.size();
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    // Tab round to the one control open for it still says where it is:
    // the focus leaves and comes back, now from the keyboard.
    if (open[to] == current && !passedOn)
        current->clearFocus();
    open[to]->setFocus(reason);
    return true;
}

void PictureWindow::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && closesOnEscape()) {
        e->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void PictureWindow::showEvent(QShowEvent *e)
{
    if (!m_tabStopsSet)
        setTabStops(inReadingOrder(findChildren<QWidget *>()));
    // A window of painted buttons only opens with the focus on itself: no
    // button is pressed by a key before Tab has shown which one has the
    // focus. A window with a document or a list gives it the focus as ever.
    if (isWindow() && !focusWidget()) {
        const QList<QWidget *> stops = tabStops();
        const QList<QWidget *> buttons = paintedButtons(this);
        if (std::all_of(stops.begin(), stops.end(), [&](QWidget *w) { return buttons.contains(w); }))
            setFocus(Qt::OtherFocusReason);
    }
    QWidget::showEvent(e);
}

void PictureWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Kept here as well as in the picture cache: a window zoomed on a dense
    // screen is larger than the cache holds.
    const qreal dpr = devicePixelRatioF();
    const QSize device = (QSizeF(size()) * dpr).toSize();
    if (m_picture.size() != device || m_picture.devicePixelRatio() != dpr)
        m_picture = pictures::render(m_background, size(), dpr);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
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
        surfaceClicked();
}

bool PictureWindow::closeRequested()
{
    Windows::instance().close(m_id);
    return true;
}

void PictureWindow::closeEvent(QCloseEvent *e)
{
    Windows &windows = Windows::instance();
    if (windows.get(m_id) != this) {
        QWidget::closeEvent(e);
        return;
    }
    if (closeRequested())
        e->accept();
    else
        e->ignore();
    windows.keepAWindowShown(this);
}

} // namespace shell
