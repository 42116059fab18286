#pragma once
// The order in which Tab visits a window's painted buttons: as the eye
// reads the picture, in rows from top to bottom, each row from left to
// right.
#include <QList>

class QWidget;

namespace shell {

// The controls in reading order. A control joins the row that the
// topmost one not yet placed starts when each one's middle lies within
// the other's height.
QList<QWidget *> inReadingOrder(QList<QWidget *> controls);

// The window's hot spots and picture buttons that take the focus, in
// reading order.
QList<QWidget *> paintedButtons(const QWidget *window);

} // namespace shell
