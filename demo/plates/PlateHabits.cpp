/*
 * Chooses how a plant is drawn and sizes its parts. drawPlant dispatches on the traits to one
 * habit drawer, and drawLeavesAtNode places the leaves at a stem node. Three pure functions turn
 * traits into pixel sizes: inflorescenceSize and inflorescenceRise work from a drawn height and an
 * inflorescence size, and drawnHeight maps a stated height in centimetres onto that pixel scale.
 */
#include "demo/plates/PlateHabits.h"

#include "demo/plates/PlateLeaves.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace content::plate {

void drawPlant(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const PlantTraits &t = look.traits;
    // Creeping takes priority over every growth form, so a creeping tree still goes to
    // drawCreeping.
    if (t.creeping) {
        drawCreeping(p, look, dice, stage);
        return;
    }
    switch (t.form) {
    case GrowthForm::Tree: drawTree(p, look, dice, stage); return;
    case GrowthForm::Shrub: drawShrub(p, look, dice, stage); return;
    case GrowthForm::Subshrub: drawSubshrub(p, look, dice, stage); return;
    case GrowthForm::Climber: drawClimber(p, look, dice, stage); return;
    case GrowthForm::Alga: drawAlga(p, look, dice, stage); return;
    // The herb tests that follow run in order, and a bulb comes first, so a bulb plant with a
    // basal rosette is drawn as a bulb herb.
    default: break;
    }
    // herbs, and the neutral default when the form is not stated
    if (t.root == RootKind::Bulb)
        drawBulbHerb(p, look, dice, stage);
    else if (t.leafShape == LeafShape::Scale && t.arrangement == LeafArrangement::Whorled)
        drawHorsetail(p, look, dice, stage);
    else if (t.arrangement == LeafArrangement::BasalRosette)
        drawRosetteHerb(p, look, dice, stage);
    else
        drawHerb(p, look, dice, stage);
}

void drawLeavesAtNode(QPainter &p, const Look &look, Dice &dice, const QPointF &at, double stemDegrees, int node,
                      double len)
{
    // Drawn before the switch on every call, even in the Unknown case that ignores it, so each
    // node takes the same first number from the dice whatever the arrangement.
    const double spread = dice.real(42, 60);
    // Alternate leaves change side with the node's parity: even nodes go to the negative side, odd
    // nodes to the positive.
    const int side = node % 2 ? 1 : -1;
    switch (look.traits.arrangement) {
    case LeafArrangement::Opposite:
        drawLeaf(p, look, at, stemDegrees + spread, len);
        drawLeaf(p, look, at, stemDegrees - spread, len);
        break;
    case LeafArrangement::Whorled:
        // the two leaves towards the viewer are foreshortened
        drawLeaf(p, look, at, stemDegrees + spread * 0.45, len * 0.62);
        // With spread 50, the inner pair sits at ±22.5 degrees and 0.62 of the length, and the
        // outer pair at ±57.5 degrees at full length.
        drawLeaf(p, look, at, stemDegrees - spread * 0.45, len * 0.62);
        drawLeaf(p, look, at, stemDegrees + spread * 1.15, len);
        drawLeaf(p, look, at, stemDegrees - spread * 1.15, len);
        break;
    case LeafArrangement::Unknown:
        // not stated: single leaves on whichever side, with no rule to read
        drawLeaf(p, look, at, stemDegrees + (dice.chance(0.5) ? 1 : -1) * dice.real(30, 70), len * dice.real(0.8, 1.0));
        break;
    default: // alternate, and stem leaves of rosette plants
        drawLeaf(p, look, at, stemDegrees + side * spread, len);
        break;
    }
}

// Each kind scales with the plant's height and is clamped to its own range. A spike on a 200-pixel
// plant is 60 pixels, on a 400-pixel plant 90, and on a 100-pixel plant 38.
double inflorescenceSize(Inflorescence kind, double plantHeight)
{
    const double h = plantHeight;
    switch (kind) {
    case Inflorescence::Spike: case Inflorescence::Raceme: case Inflorescence::Verticillaster:
        return std::clamp(h * 0.3, 38.0, 90.0);
    case Inflorescence::Panicle: case Inflorescence::TasselAndEars: return std::clamp(h * 0.32, 40.0, 95.0);
    case Inflorescence::Umbel: return std::clamp(h * 0.26, 40.0, 62.0);
    case Inflorescence::CompoundUmbel: return std::clamp(h * 0.34, 46.0, 84.0);
    case Inflorescence::Corymb: return std::clamp(h * 0.3, 44.0, 80.0);
    case Inflorescence::Head: case Inflorescence::GlobularHead: return std::clamp(h * 0.22, 36.0, 56.0);
    case Inflorescence::LargeGlobularHead: return std::clamp(h * 0.36, 66.0, 92.0);
    case Inflorescence::Solitary: return std::clamp(h * 0.26, 44.0, 64.0);
    case Inflorescence::Cyme: case Inflorescence::BractedCyme: return std::clamp(h * 0.26, 40.0, 66.0);
    case Inflorescence::Catkin: case Inflorescence::Cone: return std::clamp(h * 0.2, 34.0, 52.0);
    default: return std::clamp(h * 0.22, 36.0, 54.0);
    }
}

// Returns how much of size counts upwards from the base: all of it for elongated kinds, a fraction
// for umbels, heads and cymes, and zero for catkins, cones, axillary and bracted cymes.
double inflorescenceRise(Inflorescence kind, double size)
{
    switch (kind) {
    case Inflorescence::Spike: case Inflorescence::Raceme: case Inflorescence::Verticillaster:
    case Inflorescence::Panicle: case Inflorescence::TasselAndEars:
        return size;
    case Inflorescence::Umbel: return size * 0.6;
    case Inflorescence::CompoundUmbel: return size * 0.55;
    case Inflorescence::Corymb: return size * 0.62;
    case Inflorescence::Head: return size * 0.72;
    case Inflorescence::GlobularHead: return size * 0.85;
    case Inflorescence::LargeGlobularHead: return size * 0.85;
    case Inflorescence::Cyme: return size * 0.62;
    case Inflorescence::Catkin: case Inflorescence::Cone: case Inflorescence::Axillary:
    case Inflorescence::BractedCyme:
        return 0;
    default: return size * 0.78;
    }
}

double drawnHeight(const PlantTraits &traits, double referenceCm, double referencePx, double lowest, double highest)
{
    // Without a stated height, the reference is returned as it is, with no clamp.
    if (!traits.hasHeight())
        return referencePx;
    // ten times taller is 110 pixels more: a 10 cm herb and a 2 m one
    // both stay readable on the plate
    const double px = referencePx + 110 * std::log10(traits.typicalHeightCm() / referenceCm);
    // With a 50 cm reference at 200 pixels, 500 cm gives 310 and 5 cm gives 90 before the clamp to
    // lowest and highest.
    return std::clamp(px, lowest, highest);
}

} // namespace content::plate
