/*
 * Draws flowers, flower clusters and maize ears with QPainter, taking colours, flags and botanical
 * traits from a Look and random variation from a Dice. drawInflorescence dispatches on the
 * inflorescence trait to the helpers in the anonymous namespace. Most helpers work in a local
 * frame whose origin is the stalk's base and whose stalk runs toward negative y. Catkins, hop
 * cones, the bracted cyme, heads and single flowers are drawn in the caller's own coordinates
 * instead. The cluster helpers place their individual flowers with drawSmallFlower, which picks a
 * green floret, a stamen tuft, a side-view flower or a round flower of circular petals from the
 * Look. Helpers set pen and brush and leave them changed, so each drawing step sets its own before
 * painting.
 */
#include "demo/plates/PlateFlowers.h"

#include "demo/plates/PlateFruits.h"

#include <QPainterPath>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <functional>

namespace content::plate {
namespace {

// Petal outlines are the petal colour darkened when flowers are painted, otherwise the plain ink.
QColor petalInk(const Look &look)
{
    return look.flowersPainted ? look.petal.darker(175) : kInk;
}

// Clears the brush as well, so a caller that fills a shape after stroking a stalk must set its
// brush again.
void stalkPen(QPainter &p, const Look &look, double width)
{
    p.setPen(QPen(look.stem.darker(115), width, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
}

// A green bud or an apetalous flower: nettle, ivy, hop, grasses.
void drawGreenFloret(QPainter &p, const Look &look, const QPointF &c, double r)
{
    r = std::max(r, 2.6); // even a tiny floret must read as one
    // The outline scales with size but stays between 0.4 and 0.8; at the minimum radius 2.6 it is
    // about 0.43.
    p.setPen(QPen(look.leafInk, std::clamp(r / 6, 0.4, 0.8)));
    p.setBrush(look.petal);
    p.drawEllipse(c, r * 0.6, r * 0.85);
}

// A bud still closed by its cap, beside an open flower whose cap has
// fallen: a top-shaped cup under a warty, knobbed lid (eucalyptus).
void drawCappedBud(QPainter &p, const QPointF &c, double r)
{
    // the bud's waxy bloom sets it apart from the foliage behind it
    const QColor bloom(170, 186, 178);
    // Outline width is r/10 held between 0.5 and 0.8, so small and large buds keep a readable
    // line.
    p.setPen(QPen(kInk, std::clamp(r / 10, 0.5, 0.8)));
    p.setBrush(bloom.darker(118));
    // A trapezoid that is r wide at the top edge (y = 0) and 0.3r wide at its foot 0.7r below,
    // with y growing downward.
    QPainterPath cup;
    cup.moveTo(c + QPointF(-r * 0.15, r * 0.7));
    cup.lineTo(c + QPointF(-r * 0.5, 0));
    cup.lineTo(c + QPointF(r * 0.5, 0));
    cup.lineTo(c + QPointF(r * 0.15, r * 0.7));
    cup.closeSubpath();
    p.drawPath(cup);
    p.setBrush(bloom);
    // Qt angles are in sixteenths of a degree, counterclockwise from three o'clock, so 0 to 180
    // degrees is the upper half of the ellipse: a dome over the cup's top edge.
    p.drawChord(QRectF(c.x() - r * 0.5, c.y() - r * 0.45, r, r * 0.9), 0, 180 * 16);
    p.drawEllipse(c + QPointF(0, -r * 0.5), r * 0.14, r * 0.12); // the knob
    // At least one pixel wide, so the wart dots still show on a small bud.
    p.setPen(QPen(kInk, std::max(1.0, r / 9), Qt::SolidLine, Qt::RoundCap));
    for (const QPointF &w : {QPointF(-0.22, -0.15), QPointF(0.05, -0.28), QPointF(0.25, -0.12)})
        p.drawPoint(c + w * r); // warts
}

// A flower without petals: a cup crowned by a tuft of stamens, in the
// flower's colour (eucalyptus).
void drawStamenTuft(QPainter &p, const Look &look, const QPointF &c, double r)
{
    p.setPen(QPen(look.leafInk, std::clamp(r / 10, 0.4, 0.8)));
    p.setBrush(look.leafShade);
    // Start 180 and span 180 degrees give the lower half of an ellipse centred 0.2r below c: the
    // cup under the filaments.
    p.drawChord(QRectF(c.x() - r * 0.42, c.y() - r * 0.2, r * 0.84, r * 0.8), 180 * 16, 180 * 16);
    const QColor filament = look.flowersPainted ? look.petal : kUnpainted;
    // Small tufts get 12 filaments, others 28, so the fan does not smear into a blot.
    const int stamens = r < 5 ? 12 : 28;
    for (int i = 0; i < stamens; ++i) {
        // a half sphere of filaments, the side ones longest
        const double a = -180 + 180.0 * (i + 0.5) / stamens;
        // The reach is r at the two sides, where |cos| is 1, and 0.7r in the middle. Every third
        // filament (i % 3 == 1) is cut to 82%, so the tips do not form a smooth arc.
        const double reach = r * (0.7 + 0.3 * std::abs(std::cos(a * kPi / 180))) * (i % 3 == 1 ? 0.82 : 1.0);
        const QPointF end = c + direction(a) * reach;
        p.setPen(QPen(filament, std::max(0.7, r / 14), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, end);
        p.setPen(QPen(petalInk(look), std::max(1.0, r / 8), Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(end); // the anther
    }
    // Only the operculum corolla adds a capped bud, placed to the right of and below the tuft and
    // slightly larger.
    if (look.traits.corolla == Corolla::Operculum)
        drawCappedBud(p, c + QPointF(r * 1.2, r * 0.3), r * 1.05);
}

// A two-lipped flower seen from the side, facing `facing` (1 right, -1
// left): the calyx, the tube, the hooded upper lip and the spreading,
// three-lobed lower lip with its markings in the second colour.
void drawLippedFlower(QPainter &p, const Look &look, const QPointF &c, double r, int facing)
{
    // Mirroring x by `facing` lets one set of coordinates serve both directions. The -18 degree
    // tilt lifts the mouth. Every coordinate below is a multiple of r along the flower's own axis,
    // and restore undoes all of it.
    p.save();
    p.translate(c);
    p.scale(facing, 1);
    p.rotate(-18);
    const double ink = std::clamp(r / 9, 0.4, 0.75);
    p.setPen(QPen(look.leafInk, ink));
    p.setBrush(look.leaf);
    QPainterPath calyx;
    calyx.moveTo(-r * 0.15, 0);
    calyx.cubicTo(-r * 0.1, -r * 0.2, r * 0.3, -r * 0.22, r * 0.38, -r * 0.1);
    calyx.lineTo(r * 0.38, r * 0.12);
    calyx.cubicTo(r * 0.3, r * 0.2, -r * 0.1, r * 0.18, -r * 0.15, 0);
    p.drawPath(calyx);
    // Calyx strokes use the leaf ink. The tube, hood and lip switch to the petal ink and fill.
    p.setPen(QPen(petalInk(look), ink));
    p.setBrush(look.petal);
    QPainterPath tube; // widening towards the mouth
    tube.moveTo(r * 0.3, -r * 0.08);
    tube.lineTo(r * 0.8, -r * 0.2);
    tube.lineTo(r * 0.8, r * 0.14);
    tube.lineTo(r * 0.3, r * 0.07);
    tube.closeSubpath();
    p.drawPath(tube);
    QPainterPath upper; // the hood, arching forward
    upper.moveTo(r * 0.7, -r * 0.16);
    upper.cubicTo(r * 0.72, -r * 0.75, r * 1.3, -r * 0.78, r * 1.32, -r * 0.2);
    upper.cubicTo(r * 1.1, -r * 0.3, r * 0.9, -r * 0.22, r * 0.7, -r * 0.16);
    p.drawPath(upper);
    QPainterPath lower; // the lip hanging down and forward, three lobes
    lower.moveTo(r * 0.78, r * 0.1);
    lower.cubicTo(r * 1.0, r * 0.2, r * 1.2, r * 0.3, r * 1.3, r * 0.5);
    lower.cubicTo(r * 1.36, r * 0.66, r * 1.16, r * 0.72, r * 1.1, r * 0.58);
    lower.cubicTo(r * 1.04, r * 0.74, r * 0.86, r * 0.7, r * 0.88, r * 0.52);
    lower.cubicTo(r * 0.8, r * 0.4, r * 0.76, r * 0.26, r * 0.78, r * 0.1);
    p.drawPath(lower);
    // The marking appears only when a second colour is set, and it sits on the lower lip.
    if (look.eye.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(look.eye);
        p.drawEllipse(QPointF(r * 1.08, r * 0.42), r * 0.12, r * 0.1);
    }
    p.restore();
}

// A pea flower from the side, facing `facing`: the broad standard
// upright at the back, wings and keel forming a boat in front.
void drawPeaFlower(QPainter &p, const Look &look, const QPointF &c, double r, int facing)
{
    // Uses the same mirroring as the lipped flower but no tilt; the standard rises toward negative
    // y.
    p.save();
    p.translate(c);
    p.scale(facing, 1);
    const double ink = std::clamp(r / 9, 0.4, 0.75);
    p.setPen(QPen(look.leafInk, ink));
    p.setBrush(look.leaf);
    p.drawEllipse(QPointF(r * 0.05, 0), r * 0.26, r * 0.17); // the calyx
    p.setPen(QPen(petalInk(look), ink));
    p.setBrush(look.petal);
    QPainterPath standard;
    standard.moveTo(r * 0.2, r * 0.05);
    standard.cubicTo(-r * 0.2, -r * 0.3, -r * 0.05, -r * 1.05, r * 0.35, -r * 0.95);
    standard.cubicTo(r * 0.62, -r * 0.9, r * 0.6, -r * 0.35, r * 0.3, -r * 0.05);
    standard.closeSubpath();
    p.drawPath(standard);
    if (look.eye.isValid()) { // the nectar guides on the standard
        p.setPen(QPen(look.eye, std::max(0.5, r / 12)));
        p.drawLine(QPointF(r * 0.25, -r * 0.15), QPointF(r * 0.25, -r * 0.6));
        // Restores the petal outline pen after the nectar-guide line, so the wings and keel are
        // outlined like the standard.
        p.setPen(QPen(petalInk(look), ink));
    }
    QPainterPath wing;
    wing.moveTo(r * 0.2, -r * 0.05);
    wing.cubicTo(r * 0.5, -r * 0.4, r * 0.95, -r * 0.35, r * 1.0, -r * 0.08);
    wing.cubicTo(r * 0.8, r * 0.05, r * 0.5, r * 0.08, r * 0.2, -r * 0.05);
    p.drawPath(wing);
    QPainterPath keel;
    keel.moveTo(r * 0.22, r * 0.04);
    keel.cubicTo(r * 0.5, r * 0.3, r * 0.95, r * 0.22, r * 1.08, -r * 0.02);
    keel.cubicTo(r * 0.85, r * 0.02, r * 0.5, r * 0.02, r * 0.22, r * 0.04);
    // A slightly lighter keel keeps it visible against the wing it overlaps.
    p.setBrush(look.petal.lighter(108));
    p.drawPath(keel);
    p.restore();
}

// Whether the flower has two lips or is a pea flower: such flowers are
// drawn from the side, whatever the inflorescence.
bool sideViewFlower(const Look &look)
{
    const Corolla c = look.traits.corolla;
    // Green and apetalous flowers are excluded, even when the corolla trait says two-lipped or
    // pea.
    return (c == Corolla::Lipped || c == Corolla::Papilionaceous) && !look.greenFlowers && !look.apetalous;
}

void drawSideViewFlower(QPainter &p, const Look &look, const QPointF &c, double r, int facing)
{
    // Callers only get here when sideViewFlower holds, so the else branch draws the papilionaceous
    // corolla.
    if (look.traits.corolla == Corolla::Lipped)
        drawLippedFlower(p, look, c, r, facing);
    else
        drawPeaFlower(p, look, c, r, facing);
}

void drawHead(QPainter &p, const Look &look, Dice &dice, const QPointF &c, double r)
{
    // the involucre's green bracts show under the rays
    p.setPen(QPen(look.leafInk, 0.6));
    p.setBrush(look.leaf);
    // The bracts are drawn first and sit 0.22r below the centre, so the rays cover most of them.
    p.drawEllipse(c + QPointF(0, r * 0.22), r * 0.5, r * 0.3);
    // A random ray count between 14 and 21, so neighbouring heads differ.
    const int rays = dice.integer(14, 21);
    p.setPen(QPen(petalInk(look), 0.6));
    p.setBrush(look.petal);
    for (int i = 0; i < rays; ++i) {
        p.save();
        p.translate(c);
        // Scaling is set before rotating, so each ray is rotated first and then flattened. The
        // ring of rays becomes an ellipse 0.82 as tall as it is wide.
        p.scale(1.0, 0.82); // seen slightly from above
        p.rotate(360.0 * i / rays);
        // Each ray runs from 0.3r to 1.02r out from the centre, leaving the disc area free.
        p.drawEllipse(QRectF(r * 0.3, -r * 0.13, r * 0.72, r * 0.26));
        p.restore();
    }
    // The disc uses the second colour first, then the petal darkened, then the unpainted tone.
    const QColor disc = look.eye.isValid() ? look.eye : (look.flowersPainted ? look.petal.darker(135) : kUnpainted);
    p.setPen(QPen(kInk, 0.7));
    p.setBrush(disc);
    p.drawEllipse(c, r * 0.38, r * 0.32);
    p.setPen(QPen(disc.darker(160), std::max(0.8, r / 14), Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 14; ++i) {
        // Taking the square root of a uniform draw spreads the 14 dots evenly over the disc's area
        // instead of crowding the centre. Radii reach 0.28r.
        const double a = dice.real(0, 2 * kPi), d = std::sqrt(dice.real(0, 1)) * r * 0.28;
        p.drawPoint(c + QPointF(d * std::cos(a), d * std::sin(a) * 0.85));
    }
}

// A head of tubular florets in a cup of bracts: thistles, burdock, clover.
void drawGlobularHead(QPainter &p, const Look &look, Dice &dice, const QPointF &c, double r)
{
    // A spiny leaf margin selects the thistle form; any other margin gives the clover-like ball.
    const bool spiny = look.traits.leafMargin == LeafMargin::Spiny;
    // florets: a brush of fine strokes fanning out of the cup's mouth
    const QColor floret = look.flowersPainted ? look.petal : kUnpainted;
    for (int i = 0; i < 46; ++i) {
        // a thistle's florets rise out of the cup, a clover's make a ball
        const double a = spiny ? -kPi * (0.1 + 0.8 * dice.real(0, 1)) : -kPi * (-0.08 + 1.16 * dice.real(0, 1));
        const double l = r * (spiny ? dice.real(0.55, 0.95) : dice.real(0.45, 0.7));
        const QPointF from = spiny ? c + QPointF(dice.real(-0.45, 0.45) * r, -r * 0.15)
                                   : c + QPointF(dice.real(-0.15, 0.15) * r, dice.real(-0.15, 0.1) * r);
        // Horizontal reach is 0.8 of the vertical, which keeps the tuft upright.
        const QPointF to = from + QPointF(std::cos(a) * l * 0.8, std::sin(a) * l);
        p.setPen(QPen(floret.darker(125), std::max(1.0, r / 9), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
        p.setPen(QPen(floret, std::max(1.4, r / 6), Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(to);
    }
    // the cup: overlapping bracts, a thistle's deep and spiny, a clover's shallow
    if (!spiny) {
        p.save();
        p.translate(c + QPointF(0, r * 0.45));
        p.scale(0.8, 0.55);
        p.translate(-c);
    }
    // The cup is drawn after the florets, so it covers their bases.
    QPainterPath cup;
    cup.moveTo(c + QPointF(-r * 0.62, -r * 0.15));
    cup.cubicTo(c + QPointF(-r * 0.7, r * 0.55), c + QPointF(-r * 0.3, r * 0.8), c + QPointF(0, r * 0.8));
    cup.cubicTo(c + QPointF(r * 0.3, r * 0.8), c + QPointF(r * 0.7, r * 0.55), c + QPointF(r * 0.62, -r * 0.15));
    cup.closeSubpath();
    p.setPen(QPen(look.leafInk, 0.8));
    p.setBrush(look.leaf);
    p.drawPath(cup);
    p.setPen(QPen(look.leafInk, 0.5));
    for (int row = 0; row < 3; ++row)
        for (int k = -2; k <= 2; ++k) {
            // Three rows of five scale edges, each 0.24r apart. Odd rows are shifted by half a
            // step to interleave.
            const QPointF at = c + QPointF(k * r * 0.24 + (row % 2) * r * 0.12, r * (0.05 + 0.24 * row));
            // The 200 to 340 degree arc is the bottom of each small ellipse, a scale's rounded
            // edge.
            p.drawArc(QRectF(at.x() - r * 0.13, at.y() - r * 0.1, r * 0.26, r * 0.24), 200 * 16, 140 * 16);
            if (spiny) {
                p.setPen(QPen(QColor(200, 184, 120), 0.8));
                p.drawLine(at + QPointF(0, -r * 0.1), at + QPointF(k * r * 0.08, -r * 0.32));
                // Puts back the bract pen after each yellowish spine, since the next scale's arc
                // uses it.
                p.setPen(QPen(look.leafInk, 0.5));
            }
        }
    if (!spiny)
        p.restore();
}

// Pedicels of one length from one point, a flower on each: a dome of
// flowers (garlic, ivy, cowslip, ginseng).
void drawSimpleUmbel(QPainter &p, const Look &look, Dice &dice, double size)
{
    // In the local frame the common stalk rises to the hub, 0.2·size above the base.
    const QPointF hub(0, -size * 0.2);
    stalkPen(p, look, 1.0);
    p.drawLine(QPointF(0, 0), hub);
    const int rays = dice.integer(11, 15);
    const double reach = size * 0.4;
    QVector<QPointF> ends;
    for (int i = 0; i < rays; ++i) {
        // Rays spread evenly across ±78 degrees about -90, plus up to 5 degrees of jitter. With 11
        // rays the step is 15.6 degrees. At least 11 rays are drawn, so rays - 1 is never zero.
        const double a = -90 + (-78 + 156.0 * i / (rays - 1)) + dice.real(-5, 5);
        // every other ray points at the viewer and looks shorter
        ends << hub + direction(a) * (reach * (i % 2 ? 0.62 : 1.0));
    }
    // All pedicels are drawn before any flower, so no stalk crosses a flower.
    for (const QPointF &end : ends) {
        stalkPen(p, look, 0.6);
        p.drawLine(hub, end);
    }
    for (const QPointF &end : ends)
        drawSmallFlower(p, look, end, std::max(2.6, size * 0.075));
}

// Rays ending in umbellets of small flowers: the carrot family's umbel.
void drawCompoundUmbel(QPainter &p, const Look &look, Dice &dice, double size)
{
    const QPointF hub(0, -size * 0.15);
    stalkPen(p, look, 1.0);
    p.drawLine(QPointF(0, 0), hub);
    const int rays = dice.integer(7, 11);
    const double spread = size * 0.62;
    for (int i = 0; i < rays; ++i) {
        // Angles from 1.12π to 1.88π have negative sine, so every ray ends above the hub. The
        // vertical reach is 0.72 of the horizontal.
        const double a = kPi * (1.12 + 0.76 * i / (rays - 1.0));
        const QPointF end = hub + QPointF(spread * std::cos(a), spread * 0.72 * std::sin(a));
        stalkPen(p, look, 0.8);
        p.drawLine(hub, end);
        const int flowers = 7;
        for (int k = 0; k < flowers; ++k) {
            // Each umbellet's seven flowers lie on an arc from 1.08π to 1.92π around the ray's
            // end.
            const double b = kPi * (1.08 + 0.84 * k / (flowers - 1.0));
            const QPointF f = end + QPointF(size * 0.09 * std::cos(b), size * 0.07 * std::sin(b));
            stalkPen(p, look, 0.5);
            p.drawLine(end, f);
            // The 1.6 floor is below 2.6, so at small sizes these flowers draw as plain discs in
            // the round-flower path.
            drawSmallFlower(p, look, f, std::max(1.6, size * 0.028));
        }
    }
}

// The artichoke's head: a large ovoid of broad, overlapping bracts, the
// florets a tuft on its top.
void drawLargeHead(QPainter &p, const Look &look, Dice &dice, const QPointF &c, double r)
{
    const bool spiny = look.traits.leafMargin == LeafMargin::Spiny;
    const QColor floret = look.flowersPainted ? look.petal : kUnpainted;
    // The floret tuft starts 0.62r above the centre and is drawn before the bracts, so the scales
    // hide its roots.
    for (int i = 0; i < 40; ++i) {
        const double a = -kPi * (0.12 + 0.76 * dice.real(0, 1));
        const QPointF from = c + QPointF(dice.real(-0.4, 0.4) * r, -r * 0.62);
        const QPointF to = from + QPointF(std::cos(a) * r * 0.4, std::sin(a) * r * dice.real(0.3, 0.55));
        p.setPen(QPen(floret.darker(125), std::max(1.0, r / 14), Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
        p.setPen(QPen(floret, std::max(1.6, r / 9), Qt::SolidLine, Qt::RoundCap));
        p.drawPoint(to);
    }
    // rows of bracts from the top down, each lower row overlapping the one
    // above, within the head's ovoid
    QPainterPath ovoid;
    // The ovoid is centred 0.08r below c, with radii 0.9r and 0.98r. Clipping to it trims the
    // scales to the head's outline until the restore.
    ovoid.addEllipse(c + QPointF(0, r * 0.08), r * 0.9, r * 0.98);
    p.save();
    p.setClipPath(ovoid);
    const QColor bract = look.leaf.lighter(112);
    const int rows = 6;
    for (int row = 0; row < rows; ++row) {
        // Six rows from 0.55r above the centre down to 0.85r below, in steps of 0.28r. Later rows
        // paint over earlier ones.
        const double y = c.y() - r * 0.55 + row * r * 0.28;
        const double v = (y - c.y()) / r;
        // The row's half width follows the ellipse: at v = -0.55 it is 0.92r·√0.6975 ≈ 0.77r. The
        // 0.05 floor keeps the root positive near the bottom.
        const double half = r * 0.92 * std::sqrt(std::max(0.05, 1 - v * v));
        const int n = row % 2 ? 4 : 5;
        // Scales are 1.3 times their slot width, so neighbours overlap; rows alternate five and
        // four scales.
        const double w = 2 * half / n * 1.3, h = r * 0.5;
        for (int k = 0; k < n; ++k) {
            const double x = c.x() - half + (k + 0.5) * 2 * half / n;
            // a broad scale, rounded at its tip, pointing up
            QPainterPath scale;
            scale.moveTo(x - w / 2, y + h * 0.6);
            scale.cubicTo(x - w / 2, y - h * 0.1, x - w * 0.3, y - h * 0.5, x, y - h * 0.5);
            scale.cubicTo(x + w * 0.3, y - h * 0.5, x + w / 2, y - h * 0.1, x + w / 2, y + h * 0.6);
            scale.closeSubpath();
            p.setPen(QPen(look.leafInk, 0.7));
            p.setBrush(row % 2 ? bract : bract.darker(106));
            p.drawPath(scale);
            p.setPen(QPen(look.leafInk, 0.45));
            p.drawLine(QPointF(x, y - h * 0.3), QPointF(x, y + h * 0.2));
            if (spiny) {
                p.setPen(QPen(QColor(200, 184, 120), 0.8));
                p.drawLine(QPointF(x, y - h * 0.5), QPointF(x, y - h * 0.72));
            }
        }
    }
    p.restore();
    p.setPen(QPen(look.leafInk, 0.8));
    p.setBrush(Qt::NoBrush);
    // The outline is the bottom arc of the ovoid's own ellipse. It is drawn after the restore so
    // it is not clipped.
    p.drawArc(QRectF(c.x() - r * 0.9, c.y() + r * 0.08 - r * 0.98, r * 1.8, r * 1.96), 200 * 16, 140 * 16);
}

// The lime's cyme: its stalk runs along the middle of a strap-shaped bract
// for half its length, then hangs free with the flowers.
void drawBractedCyme(QPainter &p, const Look &look, Dice &dice, const QPointF &at, double size, double side)
{
    // Drawn in unrotated coordinates. The bract runs down and toward `side` (±1) from `at`,
    // 0.55·size across and 0.36·size down.
    const QPointF tip = at + QPointF(side * size * 0.55, size * 0.36);
    const QPointF along = tip - at;
    // A unit normal to the bract's axis. Size must be nonzero, or the length is zero.
    const QPointF across = QPointF(-along.y(), along.x()) / std::hypot(along.x(), along.y());
    const double w = size * 0.08;
    QPainterPath bract; // strap-shaped, narrowed at its foot, rounded at its end
    bract.moveTo(at);
    // Both edges bow out by w along the normal and close at `at`. The quadratic end reaches 3%
    // past the tip to round it.
    bract.cubicTo(at + along * 0.15 + across * w, at + along * 0.75 + across * w, at + along * 0.95 + across * w * 0.8);
    bract.quadTo(tip + along * 0.03, at + along * 0.95 - across * w * 0.8);
    bract.cubicTo(at + along * 0.75 - across * w, at + along * 0.15 - across * w, at);
    p.setPen(QPen(look.leafInk, 0.7));
    p.setBrush(QColor(204, 214, 150)); // the bract's pale yellow green
    p.drawPath(bract);
    // The stalk runs along the bract's midline for 45% of its length, then leaves it for the fork.
    const QPointF free = at + along * 0.45;
    stalkPen(p, look, 0.8);
    p.drawLine(at, free);
    const QPointF fork = free + QPointF(side * size * 0.04, size * 0.24);
    p.drawLine(free, fork);
    const int flowers = 6;
    for (int k = 0; k < flowers; ++k) {
        // Six pedicels fan from 30 to 150 degrees in 24 degree steps, each a random 0.1 to 0.16 of
        // size long.
        const QPointF f = fork + direction(30 + 120.0 * k / (flowers - 1)) * (size * dice.real(0.1, 0.16));
        stalkPen(p, look, 0.5);
        p.drawLine(fork, f);
        drawSmallFlower(p, look, f, std::max(2.8, size * 0.075));
    }
}

void drawSpike(QPainter &p, const Look &look, Dice &dice, double size)
{
    stalkPen(p, look, 1.2);
    p.drawLine(QPointF(0, 0), QPointF(0, -size));
    // Size 60, for example, gives r = 2.7 and int(60/4.05) = 14 rows. Very short spikes still get
    // six.
    const double r = std::max(1.6, size * 0.045);
    const int rows = std::max(6, int(size / (r * 1.5)));
    for (int i = 0; i < rows; ++i) {
        // Rows run from a quarter of the way up to the tip. Each holds three flowers whose spacing
        // and radius shrink toward the top.
        const double y = -size * (0.25 + 0.75 * i / (rows - 1.0));
        const double half = size * 0.07 * (1.0 - 0.45 * i / rows);
        for (int k = -1; k <= 1; ++k)
            drawSmallFlower(p, look, QPointF(k * half + dice.real(-0.6, 0.6), y), r * (1.0 - 0.3 * i / rows));
    }
}

// Racemes and spikes ripen from the bottom: the lower flowers of a plant
// whose fruit shows are already fruits.
bool fruitsBelow(const Look &look, double t)
{
    const Fruit f = look.traits.fruit;
    // Only silicles, capsules, legumes and berries replace the lower flowers, and only below t =
    // 0.45 along the axis.
    const bool small = f == Fruit::Silicle || f == Fruit::Capsule || f == Fruit::Legume || f == Fruit::Berry;
    return small && t < 0.45;
}

void drawRaceme(QPainter &p, const Look &look, Dice &dice, double size)
{
    stalkPen(p, look, 1.1);
    p.drawLine(QPointF(0, 0), QPointF(0, -size));
    // One flower per 9 units of length, held between 5 and 11; size 70 gives 7. The count is never
    // below 5, so flowers - 1 is never zero.
    const int flowers = std::clamp(int(size / 9), 5, 11);
    for (int i = 0; i < flowers; ++i) {
        const double t = 0.2 + 0.8 * i / (flowers - 1.0);
        // Flowers alternate sides up the axis.
        const int side = i % 2 ? 1 : -1;
        const QPointF on(0, -size * t);
        // `open` falls from 0.88 at the lowest flower (t = 0.2) to 0.4 at the tip, shortening
        // pedicels and shrinking flowers.
        const double open = 1.0 - 0.6 * t; // open below, buds at the top
        const QPointF f = on + QPointF(side * size * 0.13 * open, -size * 0.03);
        stalkPen(p, look, 0.6);
        p.drawLine(on, f);
        if (fruitsBelow(look, t))
            drawFruit(p, look, f + QPointF(side * size * 0.04, 0), std::max(7.0, size * 0.16));
        else
            drawSmallFlower(p, look, f + QPointF(dice.real(-0.5, 0.5), 0), std::max(2.6, size * 0.08 * open));
    }
}

void drawPanicle(QPainter &p, const Look &look, Dice &dice, double size)
{
    stalkPen(p, look, 1.1);
    p.drawLine(QPointF(0, 0), QPointF(0, -size));
    const int branches = 6;
    for (int i = 0; i < branches; ++i) {
        // Six pairs of branches from 15% to 90% up the axis. The reach shrinks from about
        // 0.30·size at the base to 0.11·size at the top.
        const double t = 0.15 + 0.75 * i / (branches - 1.0);
        const QPointF on(0, -size * t);
        const double reach = size * 0.34 * (1.0 - 0.75 * t);
        for (int side : {-1, 1}) {
            const QPointF end = on + QPointF(side * reach, -reach * 0.55);
            stalkPen(p, look, 0.6);
            p.drawLine(on, end);
            // Three flowers sit at a third, two thirds and the end of each branch, with slight
            // vertical jitter.
            for (int k = 1; k <= 3; ++k)
                drawSmallFlower(p, look, on + (end - on) * (k / 3.0) + QPointF(0, dice.real(-1.5, 1.5)),
                                std::max(1.5, size * 0.035));
        }
    }
    // A terminal flower caps the main axis.
    drawSmallFlower(p, look, QPointF(0, -size), std::max(1.5, size * 0.035));
}

void drawCorymb(QPainter &p, const Look &look, Dice &dice, double size)
{
    // pedicels from different heights reach one flat top
    const double top = -size * 0.55;
    const int stalks = 7;
    for (int i = 0; i < stalks; ++i) {
        // k runs from -3 to 3.
        const double k = i - (stalks - 1) / 2.0;
        // The middle stalk starts highest, at 0.24·size, and the outermost start at the base, so
        // the pedicels fan.
        const QPointF from(0, -size * 0.08 * (3 - std::abs(k)));
        // Tips reach 0.55·size up, dropping 0.02·size per step out. The outermost end at
        // 0.49·size, so the top is nearly flat.
        const QPointF to(k * size * 0.11, top + std::abs(k) * size * 0.02);
        stalkPen(p, look, 0.7);
        p.drawLine(from, to);
        for (int f = 0; f < 4; ++f)
            drawSmallFlower(p, look, to + QPointF(dice.real(-1, 1) * size * 0.06, dice.real(-1, 0.5) * size * 0.04),
                            std::max(2.2, size * 0.055));
    }
}

void drawCyme(QPainter &p, const Look &look, Dice &dice, double size)
{
    // a flower in each fork, the branches forking again
    std::function<void(QPointF, double, double, int)> fork = [&](QPointF at, double angle, double l, int depth) {
        const QPointF end = at + direction(angle) * l;
        stalkPen(p, look, 0.7);
        p.drawLine(at, end);
        if (depth == 0) {
            drawSmallFlower(p, look, end, std::max(2.4, size * 0.1));
            return;
        }
        fork(end, angle - 28, l * 0.72, depth - 1);
        fork(end, angle + 28, l * 0.72, depth - 1);
        drawSmallFlower(p, look, end, std::max(2.4, size * 0.11));
    };
    Q_UNUSED(dice);
    fork(QPointF(0, 0), -90, size * 0.3, 2);
}

void drawWhorls(QPainter &p, const Look &look, double size)
{
    stalkPen(p, look, 1.3);
    p.drawLine(QPointF(0, 0), QPointF(0, -size));
    // One whorl per 14 units, held between 3 and 6. The scale s shrinks by up to 40% toward the
    // top.
    const int whorls = std::clamp(int(size / 14), 3, 6);
    for (int w = 0; w < whorls; ++w) {
        const double y = -size * (0.12 + 0.85 * w / (whorls - 1.0));
        const double s = 1.0 - 0.4 * w / whorls;
        // two small bracts under each whorl
        p.setPen(QPen(look.leafInk, 0.5));
        p.setBrush(look.leaf);
        for (int side : {-1, 1})
            p.drawEllipse(QPointF(side * size * 0.07 * s, y + size * 0.03), size * 0.06 * s, size * 0.018 * s);
        // the flowers round the stem, those at the sides seen whole
        const double r = std::max(2.8, size * 0.075 * s);
        // The first two flowers stand 0.1·size out at full radius. The other two sit closer to the
        // stem, 0.7r higher and at 85%, and are painted over the first pair.
        for (int k = 0; k < 4; ++k) {
            const int side = k % 2 ? 1 : -1;
            const double out = size * (k < 2 ? 0.1 : 0.04) * s;
            drawSmallFlower(p, look, QPointF(side * out, y - (k < 2 ? 0 : r * 0.7)), k < 2 ? r : r * 0.85);
        }
    }
}

void drawCatkins(QPainter &p, const Look &look, Dice &dice, const QPointF &at, double size)
{
    const QColor fill = look.flowersPainted ? look.petal : kUnpainted;
    // two hanging catkins, slightly curved, scale over scale
    for (int k = 0; k < 2; ++k) {
        // The two catkins start side by side, the second lower by 0.08·size, and hang toward
        // positive y from `at` without any rotation.
        QPointF c = at + QPointF((k ? 0.22 : -0.18) * size, k ? size * 0.08 : 0);
        const double sway = dice.real(-0.1, 0.1) + (k ? 0.08 : -0.08);
        const double r = std::max(2.2, size * 0.085);
        const int scales = 9;
        for (int i = 0; i < scales; ++i) {
            // The taper peaks near the fourth scale (i ≈ 3.15) and is smallest at the last: 1 -
            // 0.35·4.85/9 ≈ 0.81.
            const double taper = 1.0 - 0.35 * std::abs(i - scales * 0.35) / scales;
            p.setPen(QPen(fill.darker(170), 0.5));
            p.setBrush(fill);
            p.drawEllipse(c, r * taper, r * 0.75 * taper);
            // Each scale steps down 0.085·size. The sideways drift grows with i, so the catkin
            // curves.
            c += QPointF(sway * size * 0.1 * (1 + i * 0.15), size * 0.085);
        }
    }
}

void drawHopCones(QPainter &p, const Look &look, const QPointF &at, double size)
{
    const QColor fill = look.flowersPainted ? look.petal : kUnpainted;
    for (int k = 0; k < 3; ++k) {
        // Three cones side by side on short stalks from `at`; the middle one hangs 0.1·size lower.
        const QPointF top = at + QPointF((k - 1) * size * 0.28, k == 1 ? size * 0.1 : 0);
        stalkPen(p, look, 0.7);
        p.drawLine(at, top);
        const double h = size * 0.42, w = size * 0.15;
        for (int row = 0; row < 5; ++row) {
            const double y = top.y() + h * (0.12 + 0.2 * row);
            // A sine profile across five rows makes each cone widest in the middle. Row 0 is
            // sin(0.22π) ≈ 0.64 of w, and row 2 is the full w.
            const double half = w * std::sin(kPi * (0.15 + 0.7 * (row + 0.5) / 5));
            for (int j = -1; j <= 1; ++j) {
                p.setPen(QPen(fill.darker(170), 0.6));
                p.setBrush(fill);
                p.drawEllipse(QPointF(top.x() + j * half * 0.6, y), half * 0.55, h * 0.13);
            }
        }
    }
}

} // namespace

void drawSmallFlower(QPainter &p, const Look &look, const QPointF &c, double r)
{
    // Green flowers win over every other form, then apetalous ones, then side views; the round
    // petal flower comes last.
    if (look.greenFlowers) {
        drawGreenFloret(p, look, c, r);
        return;
    }
    if (look.apetalous) {
        drawStamenTuft(p, look, c, std::max(r, 3.0));
        return;
    }
    if (sideViewFlower(look)) { // facing away from the inflorescence's axis
        // A flower left of the axis (x below -0.5) faces left and any other faces right, so a
        // flower on the axis faces right. Side views are enlarged 1.2 times and at least 4.4.
        drawSideViewFlower(p, look, c, std::max(r * 1.2, 4.4), c.x() < -0.5 ? -1 : 1);
        return;
    }
    const int petals = look.petals();
    p.setPen(QPen(petalInk(look), std::clamp(r / 7, 0.35, 0.7)));
    p.setBrush(look.petal);
    // Below radius 2.6 the petals would merge, so a single disc is drawn. Otherwise `petals`
    // circles of radius 0.5r ring the centre, the first at -90 degrees.
    if (r < 2.6) {
        p.drawEllipse(c, r, r);
    } else {
        for (int i = 0; i < petals; ++i) {
            const QPointF at = c + direction(-90 + 360.0 * i / petals) * (r * 0.55);
            p.drawEllipse(at, r * 0.5, r * 0.5);
        }
    }
    p.setPen(Qt::NoPen);
    // The centre uses the second colour, else the petal darkened, else ink.
    p.setBrush(look.eye.isValid() ? look.eye : (look.flowersPainted ? look.petal.darker(150) : kInk));
    p.drawEllipse(c, r * 0.28, r * 0.28);
}

void drawOpenFlower(QPainter &p, const Look &look, const QPointF &c, double r, double turn)
{
    // A Look without flowers draws nothing here or in drawInflorescence.
    if (!look.hasFlowers)
        return;
    if (look.greenFlowers) {
        // Green florets take half the radius and apetalous tufts the full one; side views take 0.8
        // of it, facing by the sign of cos(turn).
        drawGreenFloret(p, look, c, r * 0.5);
        return;
    }
    if (look.apetalous) {
        drawStamenTuft(p, look, c, r);
        return;
    }
    if (sideViewFlower(look)) {
        drawSideViewFlower(p, look, c, r * 0.8, std::cos(turn * kPi / 180) < 0 ? -1 : 1);
        return;
    }
    const int petals = look.petals();
    // More petals give narrower ones. Five give 2.6/5·1.2 = 0.624; three would give 1.04 but are
    // capped at 0.95.
    const double width = std::min(0.95, 2.6 / petals * 1.2);
    for (int i = 0; i < petals; ++i) {
        p.save();
        p.translate(c);
        // The petals are spread evenly around the centre, all offset by `turn`.
        p.rotate(turn + 360.0 * i / petals);
        QPainterPath petal;
        petal.moveTo(r * 0.08, 0);
        petal.cubicTo(r * 0.3, -r * width * 0.5, r * 1.05, -r * width * 0.62, r, 0);
        petal.cubicTo(r * 1.05, r * width * 0.62, r * 0.3, r * width * 0.5, r * 0.08, 0);
        p.setPen(QPen(petalInk(look), 0.7));
        p.setBrush(look.petal);
        p.drawPath(petal);
        // veins in the second colour (mallow) or a shade of the first
        p.setPen(QPen(look.eye.isValid() ? look.eye : look.petal.darker(135), std::max(0.5, r / 22)));
        for (int v = -1; v <= 1; ++v)
            p.drawLine(QPointF(r * 0.2, 0), QPointF(r * 0.75, v * r * width * 0.22));
        p.restore();
    }
    if (look.eye.isValid()) { // the eye or blotch at the petals' base
        p.setPen(Qt::NoPen);
        p.setBrush(look.eye);
        p.drawEllipse(c, r * 0.5, r * 0.5);
    }
    // stamens
    p.setPen(QPen(kInk, 0.5));
    p.setBrush(look.flowersPainted ? look.petal.darker(150) : kUnpainted);
    p.drawEllipse(c, r * 0.14, r * 0.14);
    p.setPen(QPen(kInk, std::max(1.0, r / 10), Qt::SolidLine, Qt::RoundCap));
    // Ten anther dots every 36 degrees, turned with the petals.
    for (int i = 0; i < 10; ++i)
        p.drawPoint(c + direction(36.0 * i + turn) * (r * 0.24));
}

void drawEar(QPainter &p, const Look &look, Dice &dice, const QPointF &at, double degrees, double len)
{
    // In this frame x runs along the ear from `at` at `degrees`, and the husk spans 0.1 to 0.97 of
    // `len`.
    p.save();
    p.translate(at);
    p.rotate(degrees);
    // the silk: the long styles with their stigmas, out of the husk's tip
    const QColor silk(214, 192, 128);
    // The silk is drawn first, so the husk leaves cover its roots. Each thread leaves near the tip
    // and reaches 0.25 to 0.36·len further, drooping up to ±0.35·len.
    for (int i = 0; i < 20; ++i) {
        QPainterPath thread;
        const QPointF from(len * 0.95, dice.real(-1.2, 1.2));
        thread.moveTo(from);
        const double droop = dice.real(-0.35, 0.35) * len;
        thread.cubicTo(from + QPointF(len * 0.12, droop * 0.2), from + QPointF(len * 0.22, droop * 0.7),
                       from + QPointF(len * dice.real(0.25, 0.36), droop));
        // Every third thread (i % 3 == 0) is darker.
        p.setPen(QPen(i % 3 ? silk : silk.darker(125), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawPath(thread);
    }
    // the husk leaves wrapped round the ear, spindle-shaped
    stalkPen(p, look, 2.0);
    p.drawLine(QPointF(0, 0), QPointF(len * 0.12, 0)); // the shank
    const double w = len * 0.13;
    // Three spindle leaves offset across the ear; the middle one is paler than its neighbours.
    for (int k = -1; k <= 1; ++k) {
        QPainterPath husk;
        husk.moveTo(len * 0.1, k * w * 0.3);
        husk.cubicTo(len * 0.3, k * w * 0.3 - w, len * 0.75, k * w * 0.2 - w * 0.8, len * 0.97, k * w * 0.1);
        husk.cubicTo(len * 0.75, k * w * 0.2 + w * 0.8, len * 0.3, k * w * 0.3 + w, len * 0.1, k * w * 0.3);
        p.setPen(QPen(look.leafInk, 0.7));
        // the husk is paler than the foliage
        p.setBrush(k == 0 ? QColor(176, 196, 120) : QColor(150, 174, 98));
        p.drawPath(husk);
    }
    p.restore();
}

void drawInflorescence(QPainter &p, const Look &look, Dice &dice, const QPointF &base, double degrees, double size)
{
    if (!look.hasFlowers)
        return;
    const Inflorescence kind = look.traits.inflorescence;
    // Catkins, cones and the bracted cyme return before the rotation below, so they use the
    // caller's coordinates.
    if (kind == Inflorescence::Catkin) {
        drawCatkins(p, look, dice, base, size);
        return;
    }
    if (kind == Inflorescence::Cone) {
        drawHopCones(p, look, base, size);
        return;
    }
    if (kind == Inflorescence::BractedCyme) { // hangs, on the side it leans to
        // The cyme hangs to the left when the lean's cosine is negative, otherwise to the right.
        drawBractedCyme(p, look, dice, base, size, std::cos(degrees * kPi / 180) < 0 ? -1 : 1);
        return;
    }
    p.save();
    p.translate(base);
    // Rotating by degrees + 90 maps the local up direction (0, -1) onto (cos degrees, sin
    // degrees), so the local stalk follows the requested lean.
    p.rotate(degrees + 90);
    switch (kind) {
    case Inflorescence::Umbel: drawSimpleUmbel(p, look, dice, size); break;
    case Inflorescence::CompoundUmbel: drawCompoundUmbel(p, look, dice, size); break;
    case Inflorescence::Head: {
        stalkPen(p, look, 1.0);
        p.drawLine(QPointF(0, 0), QPointF(0, -size * 0.2));
        // Drops the rotation and saves again, so the head is drawn unrotated while the final
        // restore stays paired. The head's centre lies 0.3·size along the lean, with radius
        // 0.42·size.
        p.restore();
        p.save();
        // heads face the viewer whatever the stalk's lean
        drawHead(p, look, dice, base + direction(degrees) * (size * 0.3), size * 0.42);
        break;
    }
    case Inflorescence::GlobularHead:
        stalkPen(p, look, 1.0);
        p.drawLine(QPointF(0, 0), QPointF(0, -size * 0.15));
        drawGlobularHead(p, look, dice, QPointF(0, -size * 0.42), size * 0.36);
        break;
    case Inflorescence::LargeGlobularHead:
        stalkPen(p, look, 1.6);
        p.drawLine(QPointF(0, 0), QPointF(0, -size * 0.15));
        drawLargeHead(p, look, dice, QPointF(0, -size * 0.5), size * 0.36);
        break;
    case Inflorescence::Spike: drawSpike(p, look, dice, size); break;
    case Inflorescence::Raceme: drawRaceme(p, look, dice, size); break;
    // Tassel-and-ears plants share the panicle drawing here.
    case Inflorescence::Panicle: case Inflorescence::TasselAndEars: drawPanicle(p, look, dice, size); break;
    case Inflorescence::Corymb: drawCorymb(p, look, dice, size); break;
    case Inflorescence::Cyme: drawCyme(p, look, dice, size); break;
    case Inflorescence::Verticillaster: drawWhorls(p, look, size); break;
    case Inflorescence::Unknown: {
        // the colour is known but not how the flowers are borne: a few
        // small flowers at the tip, in no described arrangement
        for (int k = -1; k <= 1; ++k) {
            // The middle stalk (k == 0 counts as 1) reaches 0.12·size higher than its two
            // neighbours.
            const QPointF f(k * size * 0.22, -size * (0.35 + 0.12 * (k == 0)));
            stalkPen(p, look, 0.8);
            p.drawLine(QPointF(0, 0), f);
            drawSmallFlower(p, look, f, std::max(3.0, size * 0.12));
        }
        break;
    }
    default: { // single flowers
        stalkPen(p, look, 1.0);
        p.drawLine(QPointF(0, 0), QPointF(0, -size * 0.25));
        // The single flower is drawn unrotated, like the head, with the same restore and save
        // pairing.
        p.restore();
        p.save();
        // The flower sits halfway along the lean with radius 0.38·size. Its random turn of up to
        // 72 degrees is one petal's spacing for five petals.
        drawOpenFlower(p, look, base + direction(degrees) * (size * 0.5), size * 0.38, dice.real(0, 72));
        break;
    }
    }
    p.restore();
}

} // namespace content::plate
