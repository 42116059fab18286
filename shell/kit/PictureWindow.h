#pragma once
// Base of the program's windows: a fixed 800 x 600 client area covered by
// one background picture, with the steps of the window's life as virtual
// functions. The 800 x 600 are design pixels: the window is shown at its
// display scale (ScreenFit), and its picture, controls, fonts and pointers
// with it.
#include "shell/kit/ClickTracker.h"
#include "shell/kit/WindowId.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace shell {

class ScreenFit;

class PictureWindow : public QWidget {
    Q_OBJECT
public:
    // id: the window this is (its name is the object name); background:
    // resource path of its picture, empty for none.
    PictureWindow(WindowId id, const QString &background, bool frameless = true, QWidget *parent = nullptr);

    WindowId id() const { return m_id; }

    void setBackground(const QString &resource);
    QString background() const;

    // Keeps the window in the middle of its screen's work area, or of
    // another window.
    void centerOnScreen();
    void centreOver(QWidget *other);

    // The client area in design pixels (800 x 600 unless a window is
    // smaller), and the factor that takes it to the screen now.
    QSize designSize() const;
    void setDesignSize(QSize design);
    qreal displayScale() const;

    // The controls Tab visits, in order (Shift+Tab the other way round);
    // those hidden, switched off or covered by another are passed by. Unless
    // the window sets them, every control that takes the focus, reading order.
    void setTabStops(const QList<QWidget *> &stops);
    QList<QWidget *> tabStops() const;

    // Steps of the window's life a window may fill in.
    virtual void load() {}           // once, right after creation (registry)
    virtual void activated() {}      // each time it becomes the program's active window
    virtual void surfaceClicked() {} // a click on the bare surface
    virtual void unloaded() {}       // when closed (not at program end)

protected:
    // A close request from the window manager (the close box, Alt+F4, a
    // task bar's close): a window does what its own way out does. By
    // default the window is closed as the program closes it: the unload
    // step runs and the instance goes. False keeps the window (a window
    // that hides itself instead). Afterwards, should nothing of the program
    // be left on screen, the main menu comes back.
    virtual bool closeRequested();

    // Whether Escape does what a close request does (the window's exit).
    virtual bool closesOnEscape() const { return true; }

    bool event(QEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    WindowId m_id;
    QString m_background;
    // No other window of the program became active since the activate step
    // last ran, and the window was not hidden: the focus going to a message
    // box or to another application and coming back is no activation.
    bool m_active = false;
    ClickTracker m_click;
    ScreenFit *m_fit;
    QPixmap m_picture; // the background as last drawn, at the window's size
    QList<QPointer<QWidget>> m_tabStops;
    bool m_tabStopsSet = false;
};

} // namespace shell
