#pragma once
// The services as the desktop gives them: Qt's message box and beep, the
// desktop's default applications, detached processes, the mount roots of
// removable media, the window system's stacking and activation.
#include "shell/kit/Services.h"

namespace shell {

class DesktopServices : public Services {
public:
    void message(QWidget *parent, const QString &text, QMessageBox::Icon icon) override;
    bool ask(QWidget *parent, const QString &text) override;
    void beep() override;
    void openUrl(const QUrl &url) override;
    bool startDetached(const QString &program, const QStringList &arguments,
                       const QString &workingDirectory) override;
    QStringList removableMedia() override;
    void activate(QWidget *window) override;
    void quit() override;
};

} // namespace shell
