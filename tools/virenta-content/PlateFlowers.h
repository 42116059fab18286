#pragma once
// Flowers in the colours the sheet names, and the inflorescence that
// carries them: single flowers, umbels, heads, spikes, racemes, catkins,
// panicles, cymes, corymbs, whorls and the hop's cones.
#include "PlateKit.h"

namespace content::plate {

// One open flower seen from the front.
void drawOpenFlower(QPainter &p, const Look &look, const QPointF &centre, double radius, double turnDegrees);
// One of the many small flowers of an inflorescence.
void drawSmallFlower(QPainter &p, const Look &look, const QPointF &centre, double radius);

// The plant's inflorescence from `base` along `degrees` (-90 = up; catkins
// and cones hang whatever the direction), `size` pixels long.
void drawInflorescence(QPainter &p, const Look &look, Dice &dice, const QPointF &base, double degrees, double size);

} // namespace content::plate
