#pragma once
// A hot spot: a transparent label without visible caption laid over a
// painted button of a window's picture, with the pointing-hand pointer.
// For the keyboard and screen readers it is a push button: Tab reaches it
// (never a click, which leaves the focus where it was), an outline shows
// the focus, and Return, Space or a screen reader's press do what a click
// does. A hot spot over a caption that reacts to nothing is a label.
#include "shell/kit/ClickTracker.h"
#include <QLabel>

namespace shell {

struct HotSpotPlace;

class HotSpot : public QLabel {
    Q_OBJECT
public:
    // accessibleName tells screen readers what the painted button says.
    HotSpot(QWidget *parent, const QRect &rect, const QString &accessibleName,
            const QString &toolTip = QString());
    // At its place in the window's layout table, named as the table says.
    HotSpot(QWidget *parent, const QString &objectName, const HotSpotPlace &place);

    // Click from the user (left button press and release inside).
    void click() { emit clicked(); }
    // A press from the keyboard or a screen reader: a click, unless the
    // hot spot is switched off or reacts to nothing.
    void press();

    // False for a hot spot over a caption that reacts to nothing: no tab
    // stop, presented as the caption of its buddy (the box it names).
    bool pressable() const { return m_pressable; }
    void setPressable(bool pressable);

signals:
    void clicked();
    void doubleClicked();

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    ClickTracker m_click;
    bool m_pressable = true;
    bool m_showsFocus = false; // the focus came from the keyboard
};

} // namespace shell
