#pragma once
// The program's message box: modal, OK button only, no icon, titled
// "Virenta". Tests replace what it does.
#include <QString>
#include <functional>

class QWidget;

namespace shell {

void MsgBox(QWidget *parent, const QString &text);

// Replaces the message box (an empty handler restores it).
void setMessageHandler(std::function<void(QWidget *parent, const QString &text)> handler);

} // namespace shell
