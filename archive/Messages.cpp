#include "archive/Messages.h"

#include <QApplication>

namespace archive {

namespace {
MessageHandler &messageHandler()
{
    static MessageHandler handler;
    return handler;
}
BeepHandler &beepHandler()
{
    static BeepHandler handler;
    return handler;
}
} // namespace

void showMessage(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    if (messageHandler()) {
        messageHandler()(text, icon);
        return;
    }
    QMessageBox box(icon, QStringLiteral("Virenta"), text, QMessageBox::Ok, parent);
    box.exec();
}

void beep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void setMessageHandler(MessageHandler handler)
{
    messageHandler() = std::move(handler);
}

void setBeepHandler(BeepHandler handler)
{
    beepHandler() = std::move(handler);
}

} // namespace archive
