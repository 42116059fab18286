#pragma once
// A hot spot: a transparent label without visible caption laid over a
// painted button of a window's picture, with the pointing-hand pointer.
#include "shell/ClickTracker.h"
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

signals:
    void clicked();
    void doubleClicked();

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    ClickTracker m_click;
};

} // namespace shell
