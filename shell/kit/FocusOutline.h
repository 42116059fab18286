#pragma once
// What keyboard users see and press on the picture windows: the outline
// drawn over a control that has the focus, the keys that press a focused
// button, and whether the user is on the keyboard or the mouse, which
// decides whether a focus the program moves shows its outline.
#include <QFocusEvent>

class QKeyEvent;
class QWidget;

namespace shell {

// Draws a two-tone ring just inside the widget's edge, light outside and
// dark inside, so that it shows over any picture. Each ring is a whole
// number of device pixels thick and lies on device pixel boundaries, so it
// stays sharp at any device pixel ratio.
void paintFocusOutline(QWidget *widget);

// Return, Enter and Space without modifiers, not held down.
bool isPressKey(const QKeyEvent *e);

// Whether a control that just got the focus should show it: the outline
// follows the keyboard, never a click or the window opening. wasShown is
// what the control showed before (kept when its window comes back).
bool showsFocusAfter(Qt::FocusReason reason, bool wasShown);

// Starts following the user's input, once for the whole program: the last
// key pressed or mouse button clicked anywhere.
void followUserInput();

// The reason to give a focus the program moves itself (a control that goes
// away passes it on, a panel that opens takes it): a keyboard reason when
// the user's last input was a key, so that the outline follows a keyboard
// user and never a click.
Qt::FocusReason focusReasonOfLastInput();

} // namespace shell
