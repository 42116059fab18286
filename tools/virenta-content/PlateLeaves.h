#pragma once
// Leaves as the sheet describes them: simple blades of each shape and
// margin, and pinnate, palmate and ternate compound leaves.
#include "PlateKit.h"

#include <QPolygonF>

namespace content::plate {

// One leaf of the plant, petiole included, from `at` towards `degrees`
// (0 = right, -90 = up), `len` pixels long.
void drawLeaf(QPainter &p, const Look &look, const QPointF &at, double degrees, double len);

// The outline of a simple blade with its margin: base at the origin, tip
// at (len, 0). Divided shapes that are not one outline (pinnatisect,
// palmatisect, laciniate, filiform, needles, scales) get their plain
// envelope here; drawLeaf draws them segment by segment.
QPolygonF bladeOutline(LeafShape shape, LeafMargin margin, double len);

} // namespace content::plate
