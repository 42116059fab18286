// Woody growth forms: broad-leaved and coniferous trees with their trunk
// and crown, shrubs with several woody stems, the shrubby palm.
#include "demo/plates/PlateHabits.h"

#include "demo/plates/PlateFlowers.h"
#include "demo/plates/PlateFruits.h"
#include "demo/plates/PlateLeaves.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace content::plate {
namespace {

struct Twig {
    QPointF from, ctrl, to;
    double width;
    double degrees() const { return std::atan2(to.y() - ctrl.y(), to.x() - ctrl.x()) * 180.0 / kPi; }
    QPointF at(double s) const { return from * ((1 - s) * (1 - s)) + ctrl * (2 * (1 - s) * s) + to * (s * s); }
};

void strokeWood(QPainter &p, const Look &look, const Twig &t)
{
    QPainterPath path;
    path.moveTo(t.from);
    path.quadTo(t.ctrl, t.to);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(look.wood.darker(150), t.width + 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(look.wood, t.width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

bool needles(const Look &look)
{
    return look.traits.leafShape == LeafShape::Needle;
}

bool scales(const Look &look)
{
    return look.traits.leafShape == LeafShape::Scale;
}

// Needles, scales and narrow linear leaves (rosemary) make an open crown
// of sprays rather than a mass of foliage.
bool fineFoliage(const Look &look)
{
    return needles(look) || scales(look) || look.traits.leafShape == LeafShape::Linear;
}

// A cloud of foliage at the end of a twig: the crown is built of them.
struct Cluster {
    QPointF centre;
    QPointF outward; // unit vector away from the crown's middle
    double radius;
};

void drawCloud(QPainter &p, const Look &look, const Cluster &c)
{
    const QColor shade = look.leafShade, leaf = look.leaf;
    p.setPen(Qt::NoPen);
    // soft edges: the clouds merge into one mass of foliage
    p.setBrush(QColor(shade.red(), shade.green(), shade.blue(), 150));
    p.drawEllipse(c.centre + QPointF(1.5, 2.5), c.radius, c.radius * 0.88);
    p.setBrush(QColor(leaf.red(), leaf.green(), leaf.blue(), 235));
    p.drawEllipse(c.centre, c.radius * 0.94, c.radius * 0.82);
}

// The leaves that stand out of a cloud's edge, so the crown shows its leaf.
void drawCloudLeaves(QPainter &p, const Look &look, Dice &dice, const Cluster &c, double leafLen)
{
    const double out = std::atan2(c.outward.y(), c.outward.x()) * 180.0 / kPi;
    const bool fine = fineFoliage(look);
    const int n = fine ? 16 : 6;
    for (int i = 0; i < n; ++i) {
        const double a = out + (i - (n - 1) / 2.0) * (fine ? 22.0 : 26.0) + dice.real(-8, 8);
        const QPointF from = c.centre + direction(a) * (c.radius * (fine ? 0.2 : 0.35));
        drawLeaf(p, look, from, a, leafLen * dice.real(0.85, 1.05));
    }
}

// Flowers and fruits of a cloud: upright inflorescences on top, catkins,
// cones and fruits hanging below, single flowers among the leaves.
void decorateCloud(QPainter &p, const Look &look, Dice &dice, const Cluster &c, bool flowering, bool fruiting,
                   double flowerSize)
{
    const Inflorescence kind = look.traits.inflorescence;
    if (fruiting) {
        const double size = look.traits.fruit == Fruit::Hesperidium ? 17 : (look.traits.fruit == Fruit::Cone ? 18 : 10);
        for (int k = 0; k < 2; ++k) {
            const QPointF at = c.centre + QPointF((k ? 0.35 : -0.3) * c.radius, c.radius * 0.45);
            p.setPen(QPen(look.wood, 0.8));
            p.drawLine(at, at + QPointF(0, size * 0.5));
            drawFruit(p, look, at + QPointF(0, size * 0.95), size);
        }
    }
    if (!flowering || !look.hasFlowers)
        return;
    switch (kind) {
    case Inflorescence::Catkin: case Inflorescence::Cone:
        drawInflorescence(p, look, dice, c.centre + QPointF(c.radius * 0.2, c.radius * 0.55), 90, flowerSize);
        break;
    case Inflorescence::BractedCyme: // hangs out of the foliage on the crown's outer side
        drawInflorescence(p, look, dice, c.centre + QPointF(c.outward.x() * c.radius * 0.4, c.radius * 0.2),
                          c.outward.x() < 0 ? 180 : 0, flowerSize * 1.4);
        break;
    case Inflorescence::Cyme:
        drawInflorescence(p, look, dice, c.centre + QPointF(c.radius * 0.3, c.radius * 0.3), 60, flowerSize * 0.85);
        break;
    case Inflorescence::Axillary: case Inflorescence::Unknown:
        for (int k = 0; k < 3; ++k)
            drawOpenFlower(p, look, c.centre + QPointF(dice.real(-0.6, 0.6) * c.radius, dice.real(-0.5, 0.4) * c.radius),
                           std::max(4.5, flowerSize * 0.2), dice.real(0, 72));
        break;
    default: {
        const double lean = std::clamp(c.outward.x() * 40, -40.0, 40.0);
        drawInflorescence(p, look, dice, c.centre + QPointF(0, -c.radius * 0.5), -90 + lean, flowerSize);
        break;
    }
    }
}

// A crown of clouds, the inner ones first, then the leaves standing out of
// the rim and the flowers and fruits.
void drawCrown(QPainter &p, const Look &look, Dice &dice, const QVector<Cluster> &inner, const QVector<Cluster> &rim,
               double leafLen, double flowerSize)
{
    const bool fine = fineFoliage(look);
    // a needle-leaved crown drawn here (the juniper bush, the old pine's)
    // is dense masses of needles, not open sprays
    const bool massed = !fine || needles(look);
    if (massed) {
        for (const Cluster &c : inner)
            drawCloud(p, look, c);
        for (const Cluster &c : rim)
            drawCloud(p, look, c);
    }
    for (const Cluster &c : fine ? inner + rim : rim)
        drawCloudLeaves(p, look, dice, c, leafLen);
    if (!fine) // smaller leaves over the inner clouds, so no cloud reads as a ball
        for (const Cluster &c : inner)
            for (int k = 0; k < 5; ++k)
                drawLeaf(p, look, c.centre + QPointF(dice.real(-0.6, 0.6) * c.radius, dice.real(-0.6, 0.5) * c.radius),
                         dice.real(-170, 10), leafLen * 0.7);
    const bool fruits = fruitShowsOnPlant(look.traits.fruit);
    const Inflorescence kind = look.traits.inflorescence;
    const bool hanging = kind == Inflorescence::Catkin || kind == Inflorescence::Cone || kind == Inflorescence::BractedCyme;
    for (int i = 0; i < rim.size(); ++i) {
        const Cluster &c = rim.at(i);
        // upright inflorescences on the upper rim, hanging ones all round
        const bool flowering = i % 2 == 0 && (hanging || c.outward.y() < 0.35);
        decorateCloud(p, look, dice, c, flowering, fruits && i % 2 == 1, flowerSize);
    }
    if (fruits)
        for (int i = 0; i < inner.size(); i += 2)
            decorateCloud(p, look, dice, inner.at(i), false, true, flowerSize);
}

// Limbs from the `starts` (left to right) to an inner ring of the crown,
// twigs from there to its rim. Returns the clouds of the inner ring and of
// the rim, ready for drawCrown.
// How the rim's clouds lie: how many, how far out (a fraction of the
// crown's radii) and how large; a ragged crown draws them unevenly.
struct RimPlan {
    int count = 11;
    double reachLo = 0.8, reachHi = 0.9;
    double sizeLo = 0.9, sizeHi = 1.08;
};

void branchInto(QPainter &p, const Look &look, Dice &dice, const QVector<QPointF> &starts, const QPointF &centre,
                double rx, double ry, double limbWidth, double cloudRadius, QVector<Cluster> *inner,
                QVector<Cluster> *rim, const RimPlan &plan = {})
{
    auto onEllipse = [&](double degrees, double fraction) {
        const QPointF dir = direction(degrees);
        return centre + QPointF(dir.x() * rx * fraction, dir.y() * ry * fraction);
    };
    const int n = starts.size();
    QVector<double> innerAngles;
    for (int i = 0; i < n; ++i) {
        const double a = 196 + 148.0 * i / std::max(1, n - 1) + dice.real(-5, 5);
        innerAngles << a;
        const QPointF to = onEllipse(a, 0.5);
        const QPointF from = starts.at(i);
        strokeWood(p, look, Twig{from, QPointF(from.x() + (to.x() - from.x()) * 0.25, (from.y() + to.y()) / 2), to, limbWidth});
        *inner << Cluster{to, direction(a), cloudRadius * 1.15};
    }
    *inner << Cluster{centre + QPointF(0, ry * 0.1), QPointF(0, -1), cloudRadius * 1.25};
    const int rims = plan.count;
    for (int k = 0; k < rims; ++k) {
        const double a = 158 + 224.0 * k / (rims - 1) + dice.real(-6, 6);
        const QPointF end = onEllipse(a, dice.real(plan.reachLo, plan.reachHi));
        // the twig grows from the inner cloud nearest in angle
        int nearest = 0;
        double best = 1e9;
        for (int i = 0; i < n; ++i) {
            const double d = std::abs(std::remainder(a - innerAngles.at(i), 360.0));
            if (d < best) {
                best = d;
                nearest = i;
            }
        }
        const QPointF from = inner->at(nearest).centre;
        strokeWood(p, look, Twig{from, (from + end) / 2 + QPointF(0, -5), end, limbWidth * 0.4});
        *rim << Cluster{end, direction(a), cloudRadius * dice.real(plan.sizeLo, plan.sizeHi)};
    }
}

void drawTrunk(QPainter &p, const Look &look, Dice &dice, const QPointF &base, const QPointF &top, double width)
{
    const QPointF lean = top - base;
    QPainterPath bole;
    bole.moveTo(base + QPointF(-width * 0.9, 0));
    bole.cubicTo(base + QPointF(-width * 0.5, -8), base + lean * 0.5 + QPointF(-width * 0.42, 0), top + QPointF(-width * 0.3, 0));
    bole.lineTo(top + QPointF(width * 0.3, 0));
    bole.cubicTo(base + lean * 0.5 + QPointF(width * 0.42, 0), base + QPointF(width * 0.5, -8), base + QPointF(width * 0.9, 0));
    bole.closeSubpath();
    p.setPen(QPen(look.bark.darker(170), 1.0));
    p.setBrush(look.bark);
    p.drawPath(bole);
    // bark fissures, darker on the shaded side; the birch's white bark
    // is marked across by dark bands instead
    p.save();
    p.setClipPath(bole);
    p.fillRect(QRectF(base.x(), top.y(), width, base.y() - top.y()), QColor(0, 0, 0, 40));
    const bool banded = look.traits.bark == Bark::White;
    p.setPen(QPen(banded ? kInk : look.bark.darker(160), banded ? 1.3 : 0.8));
    for (int i = 0; i < 16; ++i) {
        const double x = base.x() + dice.real(-width * 0.45, width * 0.45);
        const double y = dice.real(top.y(), base.y());
        if (banded)
            p.drawLine(QPointF(x - dice.real(2, 5), y), QPointF(x + dice.real(2, 5), y + dice.real(-0.5, 0.5)));
        else
            p.drawLine(QPointF(x, y), QPointF(x + dice.real(-1.5, 1.5), y + dice.real(8, 20)));
    }
    p.restore();
}

// The outline a broad-leaved crown takes: its radii, where its middle
// stands (a fraction of the room above the soil), the trunk's girth and
// how its rim is drawn.
struct CrownPlan {
    double rx, ry;
    double middle;
    double trunkWidth;
    int limbs;
    double cloudRadius;
    RimPlan rim;
};

CrownPlan crownPlan(CrownShape shape, Dice &dice)
{
    switch (shape) {
    case CrownShape::Round: // a ball on a short trunk: the orange
        return {dice.real(92, 98), dice.real(86, 92), 0.42, 18, 6, 26, {}};
    case CrownShape::Ovoid: // taller than wide: lime, laurel
        return {dice.real(80, 86), dice.real(104, 110), 0.38, 19, 6, 25, {13, 0.8, 0.9, 0.9, 1.05}};
    case CrownShape::Spreading: // broad and low on a stout trunk: oak, walnut
        return {dice.real(122, 128), dice.real(64, 70), 0.4, 27, 7, 28, {13, 0.78, 0.92, 0.85, 1.15}};
    case CrownShape::Weeping: // narrow, with hanging twigs: the birch
        return {dice.real(70, 76), dice.real(98, 104), 0.38, 14, 5, 21, {11, 0.8, 0.9, 0.85, 1.0}};
    case CrownShape::Irregular: // open, in separate masses: olive, eucalyptus
        return {dice.real(108, 116), dice.real(78, 84), 0.36, 17, 4, 24, {8, 0.6, 1.0, 0.65, 1.3}};
    case CrownShape::Unknown: break;
    }
    return {dice.real(106, 116), dice.real(72, 80), 0.37, 21, 6, 27, {}};
}

// Slender twigs hanging from the crown's sides, leaf after leaf: the
// weeping birch.
void drawHangingTwigs(QPainter &p, const Look &look, Dice &dice, const QVector<Cluster> &rim, double leafLen)
{
    for (const Cluster &c : rim) {
        if (c.outward.y() < -0.75)
            continue; // the very top does not weep
        const QPointF from = c.centre + c.outward * (c.radius * 0.5);
        const double drop = dice.real(48, 70);
        const QPointF to = from + QPointF(c.outward.x() * 14, drop);
        QPainterPath twig;
        twig.moveTo(from);
        twig.quadTo(from + QPointF(c.outward.x() * 16, drop * 0.15), to);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(look.wood.darker(120), 0.9));
        p.drawPath(twig);
        for (int k = 1; k <= 5; ++k) {
            const double s = k / 5.5;
            const QPointF at = from * ((1 - s) * (1 - s)) + (from + QPointF(c.outward.x() * 16, drop * 0.15)) * (2 * (1 - s) * s)
                + to * (s * s);
            drawLeaf(p, look, at, 90 + (k % 2 ? 35 : -35), leafLen * 0.55);
        }
    }
}

void drawBroadleafTree(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const CrownShape shape = look.traits.crown;
    const CrownPlan plan = crownPlan(shape, dice);
    const QPointF base = stage.base;
    const double room = base.y() - stage.top;
    const double rx = plan.rx, ry = plan.ry;
    const QPointF centre(base.x() + dice.real(-6, 6), stage.top + room * plan.middle);
    // an irregular crown leans a little off its foot, on a crooked trunk
    const double lean = shape == CrownShape::Irregular ? dice.real(10, 16) * (dice.chance(0.5) ? 1 : -1) : dice.real(-4, 4);
    const QPointF fork(base.x() + lean, centre.y() + ry * 0.72);
    drawGround(p, look, dice, stage, std::max(100.0, rx * 0.8));
    drawTrunk(p, look, dice, base, fork, plan.trunkWidth);

    // limbs leave the leader at several heights, alternating sides
    QVector<QPointF> starts;
    const int limbs = plan.limbs;
    for (int i = 0; i < limbs; ++i) {
        const double outer = std::abs(i - (limbs - 1) / 2.0) / ((limbs - 1) / 2.0); // 1 at the sides
        starts << fork + QPointF(0, -ry * 0.5 * (1.0 - outer));
    }
    const Twig leader{fork, fork + QPointF(0, -ry * 0.3), fork + QPointF(0, -ry * 0.55), 8};
    strokeWood(p, look, leader);
    QVector<Cluster> inner, rim;
    branchInto(p, look, dice, starts, centre, rx, ry, plan.trunkWidth * 0.3, plan.cloudRadius, &inner, &rim, plan.rim);

    const bool compound = look.traits.leaves == LeafComposition::Pinnate || look.traits.leaves == LeafComposition::Palmate
        || look.traits.leaves == LeafComposition::Ternate;
    const double leafLen = compound ? 31 : 26; // compound leaves stand out of the rim, and must stay inside the frame
    if (shape == CrownShape::Irregular && !inner.isEmpty())
        inner.removeLast(); // no cloud in the middle: the sky shows between the masses
    drawCrown(p, look, dice, inner, rim, leafLen, 36);
    if (shape == CrownShape::Weeping)
        drawHangingTwigs(p, look, dice, rim, leafLen);
}

// Tiers of needled branches round a straight stem, narrowing upwards.
void drawNeedleTree(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const QPointF base = stage.base;
    const QPointF top(base.x(), stage.top + 4);
    drawGround(p, look, dice, stage, 100);
    drawTrunk(p, look, dice, base, base + (top - base) * 0.93, 13);
    const int tiers = 8;
    const bool cones = fruitShowsOnPlant(look.traits.fruit);
    for (int k = 0; k < tiers; ++k) {
        const double s = 0.3 + 0.66 * k / tiers;
        const QPointF on = base + (top - base) * s;
        const double reach = 138 * (1.0 - 0.82 * k / tiers) * dice.real(0.85, 1.05);
        for (int side : {-1, 1}) {
            const QPointF end = on + QPointF(side * reach, reach * 0.12 - 8);
            const Twig limb{on, (on + end) / 2 + QPointF(0, -10), end, 3.0 - 2.0 * k / tiers};
            strokeWood(p, look, limb);
            // tufts of needles along the branch
            for (double u = 0.25; u <= 1.0; u += 12.0 / reach) {
                const QPointF at = limb.at(u);
                for (int n = 0; n < 9; ++n)
                    drawLeaf(p, look, at, -90 + side * 20 + (n - 4) * 22 + dice.real(-6, 6), dice.real(9, 14));
            }
            if (cones && k % 3 == 1) {
                p.setPen(QPen(look.wood, 0.8));
                drawFruit(p, look, limb.at(0.7) + QPointF(0, 12), 20);
            }
        }
    }
}

// A tall, narrow column of scale-leaved sprays: the Italian cypress.
void drawColumnTree(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const QPointF base = stage.base;
    const double room = base.y() - stage.top;
    drawGround(p, look, dice, stage, 80);
    drawTrunk(p, look, dice, base, base + QPointF(0, -room * 0.16), 12);
    const QPointF centre(base.x(), stage.top + room * 0.48);
    const double rx = 48, ry = room * 0.44;
    auto inside = [&](double u, double v) { return centre + QPointF(u * rx * std::sqrt(std::max(0.0, 1 - v * v)), v * ry); };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(look.leafShade.red(), look.leafShade.green(), look.leafShade.blue(), 150));
    QPainterPath flame;
    flame.moveTo(centre + QPointF(0, -ry * 1.02));
    flame.cubicTo(centre + QPointF(rx * 1.2, -ry * 0.6), centre + QPointF(rx * 1.1, ry * 0.7), centre + QPointF(0, ry));
    flame.cubicTo(centre + QPointF(-rx * 1.1, ry * 0.7), centre + QPointF(-rx * 1.2, -ry * 0.6), centre + QPointF(0, -ry * 1.02));
    p.drawPath(flame);
    for (int i = 0; i < 150; ++i) {
        const double v = dice.real(-0.95, 0.95), u = dice.real(-1, 1);
        drawLeaf(p, look, inside(u, v), -90 + u * 50 + dice.real(-20, 20), dice.real(13, 19));
    }
    if (fruitShowsOnPlant(look.traits.fruit))
        for (int i = 0; i < 7; ++i)
            drawFruit(p, look, inside(dice.real(-0.8, 0.8), dice.real(-0.6, 0.7)), 12);
}

// A clump of fan leaves on stalks from a creeping stem: the palmetto.
void drawPalmClump(QPainter &p, const Look &look, Dice &dice, const Stage &stage, double height)
{
    drawGround(p, look, dice, stage, 120);
    const QPointF base = stage.base + QPointF(0, -4);
    p.setPen(QPen(look.wood.darker(150), 1.0));
    p.setBrush(look.wood);
    p.drawRoundedRect(QRectF(base.x() - 40, base.y() - 6, 80, 12), 6, 6);
    // the fans behind, then the flowering branch, then the fans in front
    auto fan = [&](double a, double stalk, double size) {
        const QPointF end = base + direction(a) * stalk;
        p.setPen(QPen(look.leafInk, 1.4));
        p.drawLine(base, end);
        drawLeaf(p, look, end - direction(a) * (size * 0.36), a, size);
    };
    for (int i = 0; i < 5; ++i)
        fan(-150 + 30.0 * i + dice.real(-5, 5), height * dice.real(0.42, 0.5), height * 0.46);
    const Inflorescence kind = look.traits.inflorescence;
    const double size = inflorescenceSize(kind, height);
    if (kind != Inflorescence::Unknown) {
        drawInflorescence(p, look, dice, base + QPointF(8, -4), -70, size);
        if (fruitShowsOnPlant(look.traits.fruit))
            for (int i = 0; i < 4; ++i)
                drawFruit(p, look, base + QPointF(18 + i * 8, -size * (0.3 + 0.14 * i)), 10);
    }
    for (int i = 0; i < 4; ++i)
        fan(-165 + 50.0 * i + dice.real(-5, 5), height * dice.real(0.22, 0.3), height * 0.44);
}

} // namespace

void drawTree(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    // a needle-leaved tree with a crown of its own (the old Scots pine's,
    // open and flat-topped) is drawn like a broad-leaved one, in needles
    if (needles(look) && look.traits.crown == CrownShape::Unknown)
        drawNeedleTree(p, look, dice, stage);
    else if (scales(look))
        drawColumnTree(p, look, dice, stage);
    else
        drawBroadleafTree(p, look, dice, stage);
}

void drawShrub(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const PlantTraits &t = look.traits;
    const double height = std::min(stage.base.y() - stage.top, drawnHeight(t, 150, 225, 135, 245));
    if (t.leafShape == LeafShape::PalmatelyDivided) {
        drawPalmClump(p, look, dice, stage, height);
        return;
    }
    const QPointF base = stage.base;
    const double rx = std::clamp(height * 0.58, 96.0, 114.0);
    const double ry = height * 0.44;
    const QPointF centre(base.x(), base.y() - height + ry);
    drawGround(p, look, dice, stage, rx * 0.85);

    // several woody stems from the foot, spreading before they branch
    QVector<QPointF> starts;
    const int stems = 5;
    for (int i = 0; i < stems; ++i) {
        const double k = i - (stems - 1) / 2.0;
        const QPointF foot = base + QPointF(k * 5, 0);
        const QPointF knee = base + QPointF(k * rx * 0.16, -height * 0.3 * (1.0 - 0.25 * std::abs(k) / 2));
        strokeWood(p, look, Twig{foot, (foot + knee) / 2 + QPointF(k * 2, 0), knee, 3.6});
        starts << knee;
    }
    QVector<Cluster> inner, rim;
    branchInto(p, look, dice, starts, centre, rx, ry, 2.6, std::clamp(height * 0.1, 15.0, 24.0), &inner, &rim);
    const bool compound = t.leaves == LeafComposition::Pinnate || t.leaves == LeafComposition::Palmate
        || t.leaves == LeafComposition::Ternate;
    double leafLen = std::clamp(height * 0.12, 18.0, 28.0) * (compound ? 1.25 : 1.0);
    if (needles(look) || scales(look))
        leafLen = 14;
    else if (t.leafShape == LeafShape::Linear)
        leafLen = 20;
    drawCrown(p, look, dice, inner, rim, leafLen, std::clamp(height * 0.13, 24.0, 34.0));
}

} // namespace content::plate
