#pragma once
// Flowers in the colours the sheet names (or, without petals, their
// stamens), and the inflorescence that carries them: single flowers,
// simple and compound umbels, heads (the artichoke's too), spikes, racemes,
// catkins, panicles, cymes (the lime's on its bract), corymbs, whorls, the
// hop's cones and maize's ears.
#include "demo/plates/PlateKit.h"

namespace content::plate {

// One open flower seen from the front.
void drawOpenFlower(QPainter &p, const Look &look, const QPointF &centre, double radius, double turnDegrees);
// One of the many small flowers of an inflorescence.
void drawSmallFlower(QPainter &p, const Look &look, const QPointF &centre, double radius);

// A maize ear in its husk, its silk out of the tip, from `at` along `degrees`.
void drawEar(QPainter &p, const Look &look, Dice &dice, const QPointF &at, double degrees, double len);

// The plant's inflorescence from `base` along `degrees` (-90 = up; catkins
// and cones hang whatever the direction, a lime's bracted cyme towards the
// side `degrees` leans to), `size` pixels long.
void drawInflorescence(QPainter &p, const Look &look, Dice &dice, const QPointF &base, double degrees, double size);

} // namespace content::plate
