#pragma once
// The plant sheet's right-click menu: the actions the window gives it, in
// the order given, opened where the user asks for it on any part of the
// sheet it is attached to (the right button, or the keyboard's menu key).
#include <QObject>
#include <QPoint>

class QAction;
class QMenu;
class QWidget;

namespace archive {

class SheetContextMenu : public QObject {
    Q_OBJECT
public:
    explicit SheetContextMenu(QWidget *window);

    void addAction(QAction *action);
    // The menu opens over part, and over its viewport when it scrolls.
    void attachTo(QWidget *part);
    QMenu *menu() const { return m_menu; }

signals:
    // Just before the menu opens over part (a box, its viewport or the
    // window) at globalPos: its actions can still be set to fit.
    void opening(QWidget *part, const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *m_menu;
};

} // namespace archive
