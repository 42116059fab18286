#pragma once
// The whole plant in its growth form: trees with a trunk and a crown,
// shrubs and subshrubs with woody stems, herbs with their leaves along the
// stem or in a rosette, bulbs with their leafless scape, climbers round a
// stake, and the seaweed's thallus.
#include "demo/plates/PlateKit.h"

namespace content::plate {

// Where the plant stands on the plate: the foot of its stem and the
// highest line it may reach.
struct Stage {
    QPointF base{300, 336};
    double top = 34;
};

void drawPlant(QPainter &p, const Look &look, Dice &dice, const Stage &stage);

// Shared by the growth forms (PlateHerbs.cpp, PlateWoody.cpp).

// The leaves of one node of a stem growing towards `stemDegrees`, as the
// arrangement wants them: one (sides alternating with `node`), a pair, or
// a whorl.
void drawLeavesAtNode(QPainter &p, const Look &look, Dice &dice, const QPointF &at, double stemDegrees, int node,
                      double len);
// How long an inflorescence is drawn on a plant of `plantHeight` pixels,
// and how far it rises above the point that carries it.
double inflorescenceSize(Inflorescence kind, double plantHeight);
double inflorescenceRise(Inflorescence kind, double size);
// The plant's height in pixels, from the sheet's height on a logarithmic
// scale that draws `referenceCm` as `referencePx`.
double drawnHeight(const PlantTraits &traits, double referenceCm, double referencePx, double lowest, double highest);
// The soil line and what grows under it, as the sheet's Radice (or its
// parts used) says, or only what the life span implies (PlateGround.cpp).
void drawGround(QPainter &p, const Look &look, Dice &dice, const Stage &stage, double halfWidth);

void drawHerb(QPainter &p, const Look &look, Dice &dice, const Stage &stage);
void drawCreeping(QPainter &p, const Look &look, Dice &dice, const Stage &stage);
void drawBulbHerb(QPainter &p, const Look &look, Dice &dice, const Stage &stage);
void drawRosetteHerb(QPainter &p, const Look &look, Dice &dice, const Stage &stage);
void drawHorsetail(QPainter &p, const Look &look, Dice &dice, const Stage &stage);
void drawClimber(QPainter &p, const Look &look, Dice &dice, const Stage &stage);
void drawAlga(QPainter &p, const Look &look, Dice &dice, const Stage &stage);
void drawSubshrub(QPainter &p, const Look &look, Dice &dice, const Stage &stage);
void drawShrub(QPainter &p, const Look &look, Dice &dice, const Stage &stage);
void drawTree(QPainter &p, const Look &look, Dice &dice, const Stage &stage);

} // namespace content::plate
