#include "testsupport/FakeServices.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

namespace fixtures {

FakeServices::FakeServices()
{
    shell::setServices(this);
}

FakeServices::~FakeServices()
{
    shell::setServices(nullptr);
}

QStringList FakeServices::messageTexts() const
{
    QStringList texts;
    for (const Message &m : messages)
        texts << m.text;
    return texts;
}

QStringList FakeServices::openedTexts() const
{
    QStringList texts;
    for (const QUrl &url : opened)
        texts << url.toString();
    return texts;
}

void FakeServices::clear()
{
    messages.clear();
    questions.clear();
    beeps = 0;
    opened.clear();
    launches.clear();
    mediaQueries = 0;
    printDialogs = 0;
    ends = 0;
}

void FakeServices::message(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    if (realMessageBoxes)
        m_desktop.message(parent, text, icon);
    else
        messages.append({text, icon});
}

bool FakeServices::ask(QWidget *parent, const QString &text)
{
    if (realMessageBoxes)
        return m_desktop.ask(parent, text);
    questions.append(text);
    return answerYes;
}

void FakeServices::beep()
{
    ++beeps;
}

void FakeServices::openUrl(const QUrl &url)
{
    opened.append(url);
    if (realOpens)
        m_desktop.openUrl(url); // a failure comes back through message()
}

bool FakeServices::startDetached(const QString &program, const QStringList &arguments,
                                 const QString &workingDirectory)
{
    launches.append({program, arguments, workingDirectory, QDir::currentPath()});
    if (realLaunches)
        return m_desktop.startDetached(program, arguments, workingDirectory);
    return launchesSucceed;
}

QStringList FakeServices::removableMedia()
{
    ++mediaQueries;
    return media;
}

bool FakeServices::choosePrinter(QWidget *, QPrinter *printer)
{
    ++printDialogs;
    if (printToPdf.isEmpty())
        return false;
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printToPdf);
    return true;
}

void FakeServices::activate(QWidget *window)
{
    window->activateWindow();
    // Without a window manager (the offscreen platform of the tests) a
    // window shown again is not always activated. Once the window system
    // has had its say (two turns of the event loop: its own events are
    // delivered after the posted ones), activate it here if it is still
    // not active; the activation event runs the window's activate step.
    QPointer<QWidget> self(window);
    QTimer::singleShot(0, window, [self] {
        QTimer::singleShot(0, self, [self] {
            if (self && self->isVisible() && QApplication::activeWindow() != self)
                QApplication::setActiveWindow(self);
        });
    });
}

void FakeServices::quit()
{
    ++ends;
}

} // namespace fixtures
