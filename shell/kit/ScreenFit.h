#pragma once
// Keeps a window at its display scale and on its screen.
//
// The window is shown at the user's zoom (Zoom), as far as it fits: the
// window's design size times the factor, with the frame the window manager
// puts around it, lies in the screen's work area. The factor is worked out
// again whenever something it depends on changes: the window about to be
// shown, the zoom, the frame once the window manager has drawn it, the
// screen or its work area. Each time the window's controls are drawn at
// the factor (applyScale), its size is fixed to the design size times the
// factor (the user cannot drag it larger), and the window is kept on its
// screen: centred when it asked for that, else moved back onto the work
// area where part of it would lie off.
//
// Ctrl and + (or =), Ctrl and - and Ctrl and 0 in the window step the zoom
// up, down and back to the desktop's scale.
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QPoint>
#include <QSize>

#include <optional>

class QScreen;
class QWidget;

namespace shell {

class ScreenFit : public QObject {
    Q_OBJECT
public:
    ScreenFit(QWidget *window, QSize design);

    QSize designSize() const { return m_design; }
    void setDesignSize(QSize design);
    // The factor the window is drawn at now.
    qreal factor() const { return m_factor; }

    // Keeps the window's client area in the middle of its screen's work
    // area, or of another window.
    void centreOnScreen();
    void centreOver(QWidget *other);

    // Works the factor out again and places the window.
    void refit();

    // The frame taken for a window with a title bar before any has been
    // seen on screen.
    static QMargins assumedTitleFrame();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Placement { WindowManager, Centred, CentredOver };

    QScreen *screen() const;
    QMargins frame() const;
    void keepOnScreen(QSize client);
    void followScreen();
    void zoomBy(int steps);

    QWidget *m_window;
    QSize m_design;
    qreal m_factor = 1.0;
    Placement m_placement = Placement::WindowManager;
    QPointer<QWidget> m_over;
    QPointer<QScreen> m_screen;
    QMargins m_fittedFrame; // the frame the factor was worked out with
    std::optional<QPoint> m_placedAt; // where the window was last put
    bool m_fitting = false;
    bool m_shown = false; // shown once: it has a place of its own
};

} // namespace shell
