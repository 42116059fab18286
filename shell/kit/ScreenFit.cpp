#include "shell/kit/ScreenFit.h"

#include "shell/kit/DisplayScale.h"
#include "shell/kit/WindowScale.h"
#include "shell/kit/Zoom.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QWidget>

#include <algorithm>

namespace shell {

namespace {

// The frames the window manager drew, by kind of window: a window about to
// be shown for the first time has none yet, and takes its kind's.
QHash<int, QMargins> &framesSeen()
{
    static QHash<int, QMargins> frames;
    return frames;
}

// From the top left corner to the centre, as QRect::center() counts.
QPoint halfOf(QSize size)
{
    return QPoint((size.width() - 1) / 2, (size.height() - 1) / 2);
}

int clampInto(int at, int low, int high)
{
    return high < low ? low : std::clamp(at, low, high);
}

} // namespace

ScreenFit::ScreenFit(QWidget *window, QSize design)
    : QObject(window), m_window(window), m_design(design)
{
    window->installEventFilter(this);
    connect(&Zoom::instance(), &Zoom::changed, this, &ScreenFit::refit);
    const struct { QKeySequence keys; int steps; } zoomKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), 1}, // + without Shift, where + needs it
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_0), 0},
    };
    for (const auto &key : zoomKeys) {
        auto *shortcut = new QShortcut(key.keys, window);
        const int steps = key.steps;
        connect(shortcut, &QShortcut::activated, this, [this, steps] { zoomBy(steps); });
    }
}

void ScreenFit::setDesignSize(QSize design)
{
    m_design = design;
    refit();
}

QMargins ScreenFit::assumedTitleFrame()
{
    return QMargins(4, 30, 4, 4);
}

void ScreenFit::centreOnScreen()
{
    m_placement = Placement::Centred;
    m_placedAt.reset();
    refit();
}

void ScreenFit::centreOver(QWidget *other)
{
    m_placement = Placement::CentredOver;
    m_over = other;
    m_placedAt.reset();
    refit();
}

QScreen *ScreenFit::screen() const
{
    if (m_placement == Placement::CentredOver && m_over && m_over->screen())
        return m_over->screen();
    return m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
}

QMargins ScreenFit::frame() const
{
    const QRect inner = m_window->geometry();
    const QRect outer = m_window->frameGeometry();
    const QMargins seen(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    if (m_window->windowFlags() & Qt::FramelessWindowHint)
        return seen;
    const int kind = int(m_window->windowType());
    if (!seen.isNull()) {
        framesSeen().insert(kind, seen);
        return seen;
    }
    // Not framed yet: as the window manager framed this kind of window
    // before, or as window managers commonly do.
    return framesSeen().value(kind, assumedTitleFrame());
}

void ScreenFit::followScreen()
{
    QScreen *now = screen();
    if (now == m_screen)
        return;
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = now;
    if (now)
        connect(now, &QScreen::availableGeometryChanged, this, &ScreenFit::refit);
}

void ScreenFit::refit()
{
    if (m_fitting)
        return;
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    followScreen();
    m_fittedFrame = frame();
    const QSize room = m_screen ? m_screen->availableGeometry().size() : m_design;
    m_factor = scale::chosen(Zoom::instance().level(), scale::fitting(m_design, room, m_fittedFrame));
    applyScale(m_window, m_factor);
    const QSize client = scale::toScreen(m_design, m_factor);
    m_window->setFixedSize(client);
    keepOnScreen(client);
}

void ScreenFit::keepOnScreen(QSize client)
{
    if (!m_screen || !m_window->isWindow())
        return;
    const QRect area = m_screen->availableGeometry();
    const QRect now = m_window->geometry();
    // A window still where it was put keeps to its rule; one the user or
    // the window manager moved keeps its centre.
    const bool asPut = m_placedAt && *m_placedAt == now.topLeft();
    QPoint at;
    if (m_placement == Placement::Centred && (asPut || !m_placedAt)) {
        at = area.topLeft() + QPoint((area.width() - client.width()) / 2, (area.height() - client.height()) / 2);
    } else if (m_placement == Placement::CentredOver && m_over && (asPut || !m_placedAt)) {
        at = m_over->geometry().center() - halfOf(client);
    } else if (m_shown || m_placedAt) {
        at = now.center() - halfOf(client);
    } else {
        return; // the window manager places it
    }
    // The whole window, frame included, on the work area.
    const QMargins &f = m_fittedFrame;
    at.setX(clampInto(at.x(), area.left() + f.left(), area.right() + 1 - f.right() - client.width()));
    at.setY(clampInto(at.y(), area.top() + f.top(), area.bottom() + 1 - f.bottom() - client.height()));
    if (!m_window->testAttribute(Qt::WA_WState_Created))
        (void)m_window->winId(); // the platform window, to place
    if (at != now.topLeft() || client != now.size())
        m_window->setGeometry(QRect(at, client));
    m_placedAt = at;
}

void ScreenFit::zoomBy(int steps)
{
    Zoom &zoom = Zoom::instance();
    if (steps == 0) {
        zoom.setLevel(1.0);
    } else if (steps > 0) {
        // A window the screen already holds back stays as it is.
        if (m_factor >= zoom.level() - 0.001)
            zoom.setLevel(scale::zoomedIn(m_factor));
    } else {
        zoom.setLevel(scale::zoomedOut(m_factor));
    }
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || m_fitting)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // Before the window is mapped: it opens at its size and place.
        refit();
        m_shown = true;
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The window manager framed the window: with the real frame the
        // window may need to be smaller, or may be larger.
        if (m_window->isVisible() && frame() != m_fittedFrame)
            refit();
        break;
    case QEvent::ScreenChangeInternal:
        refit();
        break;
    default:
        break;
    }
    return false;
}

} // namespace shell
