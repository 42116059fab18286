// The soil line and what the sheet says grows under it: a taproot, a
// rhizome, a bulb, tubers or a tuft of fibrous roots. When the sheet does
// not say, only what the life span implies is drawn: fine roots for an
// annual, a short root collar for a biennial, an old rootstock with the
// stubs of earlier stems for a perennial; never an organ of a chosen kind.
#include "demo/plates/PlateHabits.h"

#include <QPainterPath>

namespace content::plate {
namespace {

const QColor kRootTan(226, 206, 164);
const QColor kRootstock(186, 150, 108);

// Fine roots from `from`, spreading downwards.
void fibres(QPainter &p, Dice &dice, const QPointF &from, int count, double reach, double depth)
{
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        QPainterPath r;
        r.moveTo(from);
        const double dx = dice.real(-reach, reach);
        r.cubicTo(from + QPointF(dx * 0.3, depth * 0.4), from + QPointF(dx * 0.8, depth * 0.7),
                  from + QPointF(dx, dice.real(depth * 0.6, depth)));
        p.drawPath(r);
    }
}

void drawTaproot(QPainter &p, Dice &dice, const QPointF &b)
{
    p.setPen(QPen(kInk, 0.7));
    for (int i = 0; i < 4; ++i) { // side rootlets
        const int side = i % 2 ? 1 : -1;
        const QPointF on = b + QPointF(side * (4.5 - i), 5 + i * 4.0);
        p.drawLine(on, on + QPointF(side * dice.real(8, 14), dice.real(3, 7)));
    }
    QPainterPath root;
    root.moveTo(b + QPointF(-6, 0));
    root.cubicTo(b + QPointF(-6, 9), b + QPointF(-2, 16), b + QPointF(1, 23));
    root.cubicTo(b + QPointF(2, 16), b + QPointF(6, 9), b + QPointF(6, 0));
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(kRootTan);
    p.drawPath(root);
    p.setPen(QPen(kInk, 0.5));
    for (int i = 1; i < 4; ++i) // the root's transverse wrinkles
        p.drawLine(b + QPointF(-4.5 + i, i * 5.0), b + QPointF(2.5 - i * 0.5, i * 5.0 + 1));
}

void drawRhizome(QPainter &p, Dice &dice, const QPointF &b)
{
    // a jointed stem lying in the soil, roots from its underside and a bud
    // for next year's shoot at its growing end
    p.setPen(QPen(kInk, 0.7));
    for (const double x : {-30.0, -18.0, -6.0, 8.0, 20.0})
        fibres(p, dice, b + QPointF(x, 9), 2, 7, 11);
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(kRootstock);
    for (int i = 0; i < 4; ++i) {
        const QPointF at = b + QPointF(-27 + i * 15, 6 - (i % 2) * 1.0);
        p.drawEllipse(at, 9.5, 4.6 - (i % 2) * 0.6);
    }
    p.setPen(QPen(kInk, 0.6));
    for (int i = 0; i < 3; ++i) // the nodes' ring scars
        p.drawLine(b + QPointF(-20 + i * 15, 2), b + QPointF(-20 + i * 15, 10));
    p.setPen(QPen(QColor(120, 140, 80), 0.7));
    p.setBrush(QColor(196, 206, 140));
    p.drawEllipse(b + QPointF(34, 3), 3.0, 5.0);
}

void drawBulb(QPainter &p, Dice &dice, const QPointF &b)
{
    p.setPen(QPen(kInk, 0.6));
    fibres(p, dice, b + QPointF(0, 19), 9, 12, 6);
    // a swollen base of fleshy scales in papery tunics, narrowing into the neck
    QPainterPath bulb;
    bulb.moveTo(b + QPointF(-2.5, 0));
    bulb.cubicTo(b + QPointF(-4, 5), b + QPointF(-15, 6), b + QPointF(-15, 13));
    bulb.cubicTo(b + QPointF(-15, 19), b + QPointF(-6, 20), b + QPointF(0, 20));
    bulb.cubicTo(b + QPointF(6, 20), b + QPointF(15, 19), b + QPointF(15, 13));
    bulb.cubicTo(b + QPointF(15, 6), b + QPointF(4, 5), b + QPointF(2.5, 0));
    bulb.closeSubpath();
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(244, 236, 218));
    p.drawPath(bulb);
    p.setPen(QPen(kInk, 0.45));
    p.setBrush(Qt::NoBrush);
    for (const double x : {-8.0, 0.0, 8.0}) // the tunics' veins
        p.drawArc(QRectF(b.x() + x - 5, b.y() + 5, 10, 15), 40 * 16, 100 * 16);
    p.drawLine(b + QPointF(-10, 19.5), b + QPointF(10, 19.5)); // the basal plate
}

void drawTubers(QPainter &p, Dice &dice, const QPointF &b)
{
    p.setPen(QPen(kInk, 0.7));
    fibres(p, dice, b, 6, 14, 14);
    // swollen storage organs on short runners either side of the foot
    for (const int side : {-1, 1}) {
        const QPointF t = b + QPointF(side * dice.real(16, 22), dice.real(9, 13));
        p.setPen(QPen(kInk, 0.7));
        p.drawLine(b + QPointF(0, 3), t - QPointF(side * 6, 0));
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(QColor(196, 156, 104));
        p.drawEllipse(t, 8.5, 6.0);
        p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap));
        for (int e = 0; e < 3; ++e) // the eyes
            p.drawPoint(t + QPointF(-4 + e * 4, e % 2 ? -2 : 1.5));
    }
}

void drawFibrousRoots(QPainter &p, Dice &dice, const QPointF &b)
{
    // a dense tuft of roots of equal thickness from the stem's foot
    p.setPen(QPen(kInk, 0.75));
    fibres(p, dice, b + QPointF(0, 1), 16, 32, 22);
    p.setPen(QPen(kInk, 0.5));
    fibres(p, dice, b + QPointF(0, 4), 10, 20, 17);
}

// Unstated root: what the life span implies, and nothing more.
void drawLifeSpanRoots(QPainter &p, const Look &look, Dice &dice, const QPointF &b)
{
    p.setPen(QPen(kInk, 0.9));
    switch (look.traits.lifeSpan) {
    case LifeSpan::Annual:
        fibres(p, dice, b, 7, 30, 18);
        break;
    case LifeSpan::Biennial: {
        // the root collar of a plant that has overwintered once
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(kRootTan);
        p.drawRoundedRect(QRectF(b.x() - 4, b.y(), 8, 7), 3, 3);
        p.setPen(QPen(kInk, 0.8));
        fibres(p, dice, b + QPointF(0, 6), 6, 18, 14);
        break;
    }
    case LifeSpan::Perennial: {
        // an old rootstock, wider than the stem, bearing the cut stubs of
        // the stems of earlier years; its roots go down
        for (const int side : {-1, 1}) {
            p.setPen(QPen(QColor(150, 120, 80), 2.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(b + QPointF(side * 6, 2), b + QPointF(side * 8, -7));
            p.setPen(QPen(kInk, 0.5));
            p.drawLine(b + QPointF(side * 8 - 1.2, -7), b + QPointF(side * 8 + 1.2, -7.5));
        }
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(kRootstock);
        p.drawRoundedRect(QRectF(b.x() - 10, b.y(), 20, 8), 4, 4);
        p.setPen(QPen(kInk, 0.8));
        for (const double x : {-7.0, 0.0, 7.0})
            fibres(p, dice, b + QPointF(x, 7), 2, 9, 13);
        break;
    }
    default:
        break; // not stated: nothing is drawn under the soil
    }
}

} // namespace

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

    // the roots take their own dice, so that the plant above the soil is
    // the same whatever grows under it
    Dice roots(QString::number(dice.next()));
    const PlantTraits &t = look.traits;
    inkPen(p, 0.9);
    p.setBrush(Qt::NoBrush);
    switch (t.root) {
    case RootKind::Taproot: drawTaproot(p, roots, b); return;
    case RootKind::Rhizome: drawRhizome(p, roots, b); return;
    case RootKind::Bulb: drawBulb(p, roots, b); return;
    case RootKind::Tuber: drawTubers(p, roots, b); return;
    case RootKind::Fibrous: drawFibrousRoots(p, roots, b); return;
    case RootKind::Unknown: break;
    }
    if (t.hasWoodyStem()) {
        // spreading woody roots at the stem's foot
        p.setPen(QPen(look.wood.darker(130), 1.6, Qt::SolidLine, Qt::RoundCap));
        fibres(p, roots, b, 5, 36, 16);
        return;
    }
    if (t.form == GrowthForm::Alga)
        return;
    drawLifeSpanRoots(p, look, roots, b);
}

} // namespace content::plate
