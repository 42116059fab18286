#pragma once
// Fruits and seeds: on the plant when the sheet names the fruit, and
// enlarged in the detail panel when they are the part used.
#include "demo/plates/PlateKit.h"

namespace content::plate {

// One fruit of the plant's kind centred at `centre`, about `size` pixels tall.
void drawFruit(QPainter &p, const Look &look, const QPointF &centre, double size);
// A few seeds, shaped after the fruit that holds them.
void drawSeeds(QPainter &p, const Look &look, Dice &dice, const QPointF &centre, double size);
// Whether the fruit shows on the plant at the plate's scale.
bool fruitShowsOnPlant(Fruit fruit);

} // namespace content::plate
