#include "PlateHabits.h"

#include "PlateLeaves.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace content::plate {

void drawPlant(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const PlantTraits &t = look.traits;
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
    default: break;
    }
    // herbs, and the neutral default when the form is not stated
    if (t.leafShape == LeafShape::Scale && t.arrangement == LeafArrangement::Whorled)
        drawHorsetail(p, look, dice, stage);
    else if (t.arrangement == LeafArrangement::BasalRosette)
        drawRosetteHerb(p, look, dice, stage);
    else
        drawHerb(p, look, dice, stage);
}

void drawLeavesAtNode(QPainter &p, const Look &look, Dice &dice, const QPointF &at, double stemDegrees, int node,
                      double len)
{
    const double spread = dice.real(42, 60);
    const int side = node % 2 ? 1 : -1;
    switch (look.traits.arrangement) {
    case LeafArrangement::Opposite:
        drawLeaf(p, look, at, stemDegrees + spread, len);
        drawLeaf(p, look, at, stemDegrees - spread, len);
        break;
    case LeafArrangement::Whorled:
        // the two leaves towards the viewer are foreshortened
        drawLeaf(p, look, at, stemDegrees + spread * 0.45, len * 0.62);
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

double inflorescenceSize(Inflorescence kind, double plantHeight)
{
    const double h = plantHeight;
    switch (kind) {
    case Inflorescence::Spike: case Inflorescence::Raceme: case Inflorescence::Verticillaster:
        return std::clamp(h * 0.3, 38.0, 90.0);
    case Inflorescence::Panicle: return std::clamp(h * 0.32, 40.0, 95.0);
    case Inflorescence::Umbel: return std::clamp(h * 0.34, 46.0, 84.0);
    case Inflorescence::Corymb: return std::clamp(h * 0.3, 44.0, 80.0);
    case Inflorescence::Head: case Inflorescence::GlobularHead: return std::clamp(h * 0.22, 36.0, 56.0);
    case Inflorescence::Solitary: return std::clamp(h * 0.26, 44.0, 64.0);
    case Inflorescence::Cyme: return std::clamp(h * 0.26, 40.0, 66.0);
    case Inflorescence::Catkin: case Inflorescence::Cone: return std::clamp(h * 0.2, 34.0, 52.0);
    default: return std::clamp(h * 0.22, 36.0, 54.0);
    }
}

double inflorescenceRise(Inflorescence kind, double size)
{
    switch (kind) {
    case Inflorescence::Spike: case Inflorescence::Raceme: case Inflorescence::Verticillaster:
    case Inflorescence::Panicle:
        return size;
    case Inflorescence::Umbel: return size * 0.55;
    case Inflorescence::Corymb: return size * 0.62;
    case Inflorescence::Head: return size * 0.72;
    case Inflorescence::GlobularHead: return size * 0.85;
    case Inflorescence::Cyme: return size * 0.62;
    case Inflorescence::Catkin: case Inflorescence::Cone: case Inflorescence::Axillary: return 0;
    default: return size * 0.78;
    }
}

double drawnHeight(const PlantTraits &traits, double referenceCm, double referencePx, double lowest, double highest)
{
    if (!traits.hasHeight())
        return referencePx;
    // ten times taller is 110 pixels more: a 10 cm herb and a 2 m one
    // both stay readable on the plate
    const double px = referencePx + 110 * std::log10(traits.typicalHeightCm() / referenceCm);
    return std::clamp(px, lowest, highest);
}

void drawGround(QPainter &p, const Look &look, Dice &dice, const Stage &stage, double halfWidth)
{
    const QPointF b = stage.base;
    p.setPen(QPen(kInk, 1.0));
    p.drawLine(QPointF(b.x() - halfWidth, b.y()), QPointF(b.x() + halfWidth, b.y()));
    p.setPen(QPen(QColor(kInk.red(), kInk.green(), kInk.blue(), 90), 0.6));
    for (int i = 0; i < int(halfWidth / 7); ++i) {
        const double x = b.x() + dice.real(-halfWidth * 0.9, halfWidth * 0.9);
        const double y = b.y() + dice.real(3, 12);
        p.drawLine(QPointF(x, y), QPointF(x + dice.real(3, 7), y));
    }

    const PlantTraits &t = look.traits;
    inkPen(p, 0.9);
    p.setBrush(Qt::NoBrush);
    auto fibres = [&](const QPointF &from, int count, double reach, double depth) {
        for (int i = 0; i < count; ++i) {
            QPainterPath r;
            r.moveTo(from);
            const double dx = dice.real(-reach, reach);
            r.cubicTo(from + QPointF(dx * 0.3, depth * 0.4), from + QPointF(dx * 0.8, depth * 0.7),
                      from + QPointF(dx, dice.real(depth * 0.6, depth)));
            p.drawPath(r);
        }
    };
    if (t.hasWoodyStem()) {
        // spreading woody roots at the stem's foot
        p.setPen(QPen(look.wood.darker(130), 1.6, Qt::SolidLine, Qt::RoundCap));
        fibres(b, 5, 36, 16);
        return;
    }
    if (t.form == GrowthForm::Alga)
        return;
    switch (t.lifeSpan) {
    case LifeSpan::Biennial: {
        QPainterPath taproot;
        taproot.moveTo(b + QPointF(-5, 0));
        taproot.cubicTo(b + QPointF(-5, 8), b + QPointF(-2, 16), b + QPointF(0, 22));
        taproot.cubicTo(b + QPointF(2, 16), b + QPointF(5, 8), b + QPointF(5, 0));
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(226, 206, 164));
        p.drawPath(taproot);
        fibres(b + QPointF(0, 10), 4, 12, 10);
        break;
    }
    case LifeSpan::Perennial: {
        // a short rootstock lying in the soil, with its fibres
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(186, 150, 108));
        p.drawRoundedRect(QRectF(b.x() - 22, b.y() + 2, 44, 7), 3.5, 3.5);
        for (const double x : {-16.0, -4.0, 9.0, 19.0})
            fibres(b + QPointF(x, 8), 2, 10, 12);
        break;
    }
    case LifeSpan::Annual:
        fibres(b, 7, 30, 18);
        break;
    default:
        break; // not stated: nothing is drawn under the soil
    }
}

} // namespace content::plate
