#pragma once
// What the program asks of the desktop: message boxes, the beep, opening
// an address or a file with the desktop's default application, starting a
// program on its own, the places where removable media are mounted,
// bringing a window to the front, and ending the program. Every window
// goes through this one interface; the tests put one fake in its place.
#include <QMessageBox>
#include <QString>
#include <QStringList>

class QUrl;
class QWidget;

namespace shell {

class Services {
public:
    virtual ~Services() = default;

    // A modal box titled "Virenta" with an OK button only, over parent.
    virtual void message(QWidget *parent, const QString &text, QMessageBox::Icon icon) = 0;
    // A modal question box titled "Virenta" with the buttons Sì and No
    // (No the default), over parent; true for Sì.
    virtual bool ask(QWidget *parent, const QString &text) = 0;
    virtual void beep() = 0;
    // A web or mail address, or a file, handed to the desktop's default
    // application: not waited for, its answer not examined.
    virtual void openUrl(const QUrl &url) = 0;
    // Starts a program on its own, hidden and not waited for, in
    // workingDirectory. False when it could not be started at all.
    virtual bool startDetached(const QString &program, const QStringList &arguments,
                               const QString &workingDirectory) = 0;
    // The folders where a removable medium may be mounted, in search order.
    virtual QStringList removableMedia() = 0;
    // Brings a window that is shown to the front and makes it the active one.
    virtual void activate(QWidget *window) = 0;
    // Ends the program; every window is already gone.
    virtual void quit() = 0;
};

// The services in force: the desktop's, unless a replacement is set.
Services &services();
// Puts replacement in force (nullptr: the desktop's again); the caller
// keeps it alive as long as it is in force.
void setServices(Services *replacement);

// The program's message box, over parent.
inline void showMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon = QMessageBox::NoIcon)
{
    services().message(parent, text, icon);
}

} // namespace shell
