#pragma once
// Leaves as the sheet describes them: simple blades of each shape and
// margin, and pinnate, palmate and ternate compound leaves.
#include "demo/plates/PlateKit.h"

namespace content::plate {

// One leaf of the plant, petiole included, from `at` towards `degrees`
// (0 = right, -90 = up), `len` pixels long.
void drawLeaf(QPainter &p, const Look &look, const QPointF &at, double degrees, double len);

} // namespace content::plate
