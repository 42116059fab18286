#include "shell/Messages.h"

#include <QMessageBox>

namespace shell {

namespace {
std::function<void(QWidget *, const QString &)> &messageHandler()
{
    static std::function<void(QWidget *, const QString &)> handler;
    return handler;
}
} // namespace

void MsgBox(QWidget *parent, const QString &text)
{
    if (messageHandler()) {
        messageHandler()(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Virenta"), text, QMessageBox::Ok, parent);
    box.exec();
}

void setMessageHandler(std::function<void(QWidget *, const QString &)> handler)
{
    messageHandler() = std::move(handler);
}

} // namespace shell
