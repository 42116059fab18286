#pragma once
// The one shared procedure: hand a web or mail address to the desktop's
// default handler, without waiting and ignoring every failure.
#include <QString>
#include <functional>

class QWidget;

namespace shell {

void ApriCollegamento(QWidget *owner, const QString &target);

// Replaces the desktop's handler (tests record the targets here); an empty
// opener restores the desktop's.
void setLinkOpener(std::function<void(QWidget *owner, const QString &target)> opener);

} // namespace shell
