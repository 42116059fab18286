#include "shell/kit/DesktopServices.h"

#include "platform/os/DesktopOpener.h"
#include "platform/os/DetachedProcess.h"
#include "platform/os/RemovableMedia.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPrintDialog>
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
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded);
    // The answer comes when the opener ends; a failure is said over the
    // window the user is in by then.
    os::openWithDesktop(target, [target](bool opened) {
        if (!opened)
            services().message(QApplication::activeWindow(), os::describeOpenFailure(target),
                               QMessageBox::Warning);
    });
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

bool DesktopServices::choosePrinter(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    // One sheet is printed whole: no page ranges, no selection.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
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
