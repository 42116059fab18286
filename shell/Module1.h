#pragma once
// The one shared procedure: hand a web or mail address to the desktop's
// default handler, without waiting; when nothing could open it, the
// services say so.
#include <QString>

class QWidget;

namespace shell {

void ApriCollegamento(QWidget *owner, const QString &target);

} // namespace shell
