#pragma once
// The one shared procedure: hand a web or mail address to the desktop's
// default handler, without waiting and ignoring every failure.
#include <QString>

class QWidget;

namespace shell {

void ApriCollegamento(QWidget *owner, const QString &target);

} // namespace shell
