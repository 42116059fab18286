#pragma once
// Message boxes and the beep of the plant window. Every message is a
// modal box with an OK button only and the program's title; tests install
// a handler in place of the box so that nothing waits for a user.
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace archive {

using MessageHandler = std::function<void(const QString &text, QMessageBox::Icon icon)>;
using BeepHandler = std::function<void()>;

// Shows text in a box titled "Virenta" with an OK button, over parent.
void showMessage(QWidget *parent, const QString &text,
                 QMessageBox::Icon icon = QMessageBox::NoIcon);
void beep();

// An empty handler restores the real box (or the real beep).
void setMessageHandler(MessageHandler handler);
void setBeepHandler(BeepHandler handler);

} // namespace archive
