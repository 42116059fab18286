#pragma once
// Opens a link of a window (the association's web site, a new e-mail):
// the address goes to the desktop's default handler, without waiting and
// ignoring every failure.
#include <QString>

class QWidget;

namespace shell {

void openLink(QWidget *owner, const QString &target);

} // namespace shell
