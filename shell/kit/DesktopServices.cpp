#include "shell/kit/DesktopServices.h"

#include "platform/os/DetachedProcess.h"
#include "platform/os/RemovableMedia.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QWidget>

namespace shell {

namespace {
Services *&replacement()
{
    static Services *services = nullptr;
    return services;
}
} // namespace

Services &services()
{
    static DesktopServices desktop;
    return replacement() ? *replacement() : desktop;
}

void setServices(Services *services)
{
    replacement() = services;
}

void DesktopServices::message(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, QStringLiteral("Virenta"), text, QMessageBox::Ok, parent);
    box.exec();
}

bool DesktopServices::ask(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Virenta"), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("S\u00ec"));
    box.button(QMessageBox::No)->setText(QStringLiteral("No"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void DesktopServices::beep()
{
    QApplication::beep();
}

void DesktopServices::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

bool DesktopServices::startDetached(const QString &program, const QStringList &arguments,
                                    const QString &workingDirectory)
{
    return os::startDetachedHidden(program, arguments, workingDirectory);
}

QStringList DesktopServices::removableMedia()
{
    return os::removableMediaCandidates();
}

void DesktopServices::activate(QWidget *window)
{
    window->raise();
    window->activateWindow();
}

void DesktopServices::quit()
{
    QCoreApplication::exit(0);
}

} // namespace shell
