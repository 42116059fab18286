#pragma once
// The display scale applied to a window's controls.
//
// A window is built in design pixels: each control placed at its design
// rectangle, each font at its design size, as the layout tables give them.
// When the window's factor is applied (applyScale), every control that has
// no design place yet is taken to be at its design place, and it is
// recorded; then places, fonts and pointers are drawn through the factor.
// A control moved, resized or given a font after its window was built goes
// through place() and setDesignFont(), which record the design value and
// apply the window's factor at once: a plain setGeometry() there would put
// it at design pixels on a scaled window.
//
// The controls a window lays out are its children and, within a plain
// container (a frame), theirs; the inner parts of a scroll area (viewport,
// scroll bars) follow their area. A rich-text view keeps its font at
// design size and has its document laid out at the factor, so that the
// sizes the document holds itself (fonts, tables, pictures) scale too.
#include <QFont>
#include <QRect>

class QWidget;

namespace shell {

// The factor of the window that widget lies in (1 until one is applied).
qreal scaleOf(const QWidget *widget);

// Puts the control at a design rectangle of its parent.
void place(QWidget *control, const QRect &design);
// Where the control lies in design pixels of its parent.
QRect designPlace(const QWidget *control);

// Gives the control a font of design size.
void setDesignFont(QWidget *control, const QFont &design);
// The control's font at design size.
QFont designFontOf(const QWidget *control);
// A font of design size as drawn at factor.
QFont scaledFont(QFont design, qreal factor);

// The program's pointers, drawn at the window's scale with their hot spot
// on the same point of the picture.
enum class Pointer { Hand, OpenHand };
void setPointer(QWidget *widget, Pointer pointer);

// Draws the window's controls at factor (the window's own size is the
// window's business).
void applyScale(QWidget *window, qreal factor);

} // namespace shell
