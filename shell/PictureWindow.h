#pragma once
// Base of the program's windows: a fixed 800 x 600 client area covered by
// one background picture, with the window's handlers as virtual steps.
#include "shell/ClickTracker.h"
#include <QString>
#include <QWidget>

namespace shell {

class PictureWindow : public QWidget {
    Q_OBJECT
public:
    // name: the window's program name (registry key and object name);
    // background: resource path of its picture, empty for none.
    PictureWindow(const QString &name, const QString &background,
                  bool frameless = true, QWidget *parent = nullptr);

    void setBackground(const QString &resource);
    QString background() const;

    // Places the window in the middle of its screen.
    void centerOnScreen();

    // Called by the registry after asking for activation; makes sure the
    // activation happens where the window system would not do it.
    void activationRequested();

    // Handlers a window may give itself.
    virtual void Form_Load() {}      // once, right after creation (registry)
    virtual void Form_Activate() {}  // each time it becomes the active window
    virtual void Form_Click() {}     // a click on the bare surface
    virtual void Form_Unload() {}    // when closed (not at program end)

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    QString m_background;
    ClickTracker m_click;
    bool m_active = false; // the activate step ran and no deactivation since
};

} // namespace shell
