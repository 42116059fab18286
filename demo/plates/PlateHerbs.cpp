// Herbaceous growth forms: the leafy herb, the bulb with its scape, the
// rosette with its scapes, the horsetail, the subshrub's shoots, the
// climber and the seaweed.
#include "demo/plates/PlateHabits.h"

#include "demo/plates/PlateFlowers.h"
#include "demo/plates/PlateFruits.h"
#include "demo/plates/PlateLeaves.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace content::plate {
namespace {

double stemWidth(double height)
{
    return std::clamp(1.4 + height / 130.0, 1.6, 3.4);
}

void strokeStem(QPainter &p, const QColor &colour, double width, const QPainterPath &path)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour.darker(135), width + 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

double baseLeafLength(const Look &look, double height)
{
    double len = std::clamp(height * 0.3, 38.0, 80.0);
    if (look.traits.leafShape == LeafShape::Linear)
        len *= 1.35;
    if (look.traits.leaves == LeafComposition::Pinnate)
        len *= 1.15;
    return len;
}

// Whether the stem forks below its inflorescence into flowering branches.
// A grass's culm (its fruit is a caryopsis) carries one inflorescence, and
// a plant whose flowers stand on a scape of their own keeps its leafy
// shoot unbranched.
bool branches(const PlantTraits &t)
{
    if (t.fruit == Fruit::Caryopsis || t.onScape)
        return false;
    switch (t.inflorescence) {
    case Inflorescence::Spike: case Inflorescence::Axillary: case Inflorescence::Catkin: case Inflorescence::Cone:
    case Inflorescence::TasselAndEars:
        return false;
    default:
        return true;
    }
}

// A leafless stalk from the plant's foot, `height` tall, carrying the
// inflorescence; returns its top.
QPointF drawScape(QPainter &p, const Look &look, Dice &dice, const QPointF &foot, double height, double lean)
{
    const QPointF top = foot + direction(-90 + lean) * height;
    QPainterPath scape;
    scape.moveTo(foot);
    scape.quadTo(foot + direction(-90 + lean * 0.3) * (height * 0.6) + QPointF(dice.real(-4, 4), 0), top);
    strokeStem(p, look.stem, std::max(1.4, stemWidth(height) * 0.75), scape);
    return top;
}

// A few fruits on short stalks, hanging from `at`.
void hangFruits(QPainter &p, const Look &look, Dice &dice, const QPointF &at, int count, double size)
{
    for (int i = 0; i < count; ++i) {
        const QPointF end = at + QPointF((i - (count - 1) / 2.0) * size * 1.1, size * 0.9 + dice.real(0, size * 0.3));
        p.setPen(QPen(look.stem.darker(130), 0.8));
        p.drawLine(at, end - QPointF(0, size * 0.45));
        drawFruit(p, look, end, size);
    }
}

} // namespace

void drawHerb(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const PlantTraits &t = look.traits;
    const double room = stage.base.y() - stage.top;
    const double height = std::min(room, drawnHeight(t, 60, 215, 135, 292));
    const Inflorescence kind = t.inflorescence;
    const double size = inflorescenceSize(kind, height);
    // flowers on a scape of their own leave the leafy shoot to its leaves
    const double rise = t.onScape ? 0 : inflorescenceRise(kind, size);

    drawGround(p, look, dice, stage, 72);
    const QPointF base = stage.base;
    if (t.onScape && look.hasFlowers) {
        // the scape rises from the rootstock beside the leafy shoot, lower than it
        const double scapeHeight = std::max(70.0, height * 0.42);
        const QPointF top = drawScape(p, look, dice, base + QPointF(34, 0), scapeHeight - inflorescenceRise(kind, size), 10);
        drawInflorescence(p, look, dice, top, -80, size);
    }
    const QPointF top = base + QPointF(dice.real(-22, 22), -(height - rise));
    const QPointF c1 = base + QPointF(dice.real(-30, 30), -(height - rise) * 0.35);
    const QPointF c2 = top + QPointF(dice.real(-30, 30), (height - rise) * 0.35);
    QPainterPath stem;
    stem.moveTo(base);
    stem.cubicTo(c1, c2, top);
    strokeStem(p, look.stem, stemWidth(height), stem);

    // herbs with compound leaves in a whorl carry one whorl high on the
    // stem (ginseng); other herbs a leaf node every few centimetres
    const bool singleWhorl = t.arrangement == LeafArrangement::Whorled && t.leaves != LeafComposition::Simple
        && t.leaves != LeafComposition::Unknown;
    const int nodes = singleWhorl ? 1 : std::clamp(int(height / 40), 4, 7);
    const double leafLen = baseLeafLength(look, height) * (singleWhorl ? 1.5 : 1.0);
    QVector<QPair<QPointF, double>> branchTips; // tip, direction
    QVector<QPair<QPointF, double>> axils;
    for (int i = 0; i < nodes; ++i) {
        const double s = singleWhorl ? 0.62 : 0.06 + 0.74 * i / nodes;
        const QPointF at = bezierPoint(base, c1, c2, top, s);
        const double angle = bezierDegrees(base, c1, c2, top, s);
        drawLeavesAtNode(p, look, dice, at, angle, i, leafLen * (singleWhorl ? 1.0 : 1.0 - 0.5 * s));
        if (i >= nodes - 3)
            axils << qMakePair(at, angle);
        if (branches(t) && i >= nodes - 2 && !singleWhorl) {
            const int side = i % 2 ? -1 : 1; // opposite the leaf of an alternate node
            const double a = angle + side * dice.real(28, 40);
            const double l = height * dice.real(0.22, 0.3);
            const QPointF tip = at + direction(a) * l + QPointF(0, -l * 0.15);
            QPainterPath b;
            b.moveTo(at);
            b.quadTo(at + direction(a) * (l * 0.5) + QPointF(side * 4, 0), tip);
            strokeStem(p, look.stem, stemWidth(height) * 0.65, b);
            drawLeavesAtNode(p, look, dice, at + (tip - at) * 0.45, a, i + 1, leafLen * 0.45);
            branchTips << qMakePair(tip, a);
        }
    }

    if (kind == Inflorescence::Axillary) {
        // flowers in the axils of the upper leaves; the shoot ends in young leaves
        for (int k = 0; k < axils.size(); ++k) {
            const auto &[at, angle] = axils.at(k);
            const int side = k % 2 ? -1 : 1;
            const QPointF f = at + direction(angle + side * 28) * 22;
            p.setPen(QPen(look.stem.darker(120), 0.9));
            p.drawLine(at, f);
            if (fruitShowsOnPlant(t.fruit) && k == 0)
                drawFruit(p, look, f + QPointF(0, 6), 12);
            else
                drawOpenFlower(p, look, f, 15 + dice.real(0, 2), dice.real(0, 72));
        }
        drawLeavesAtNode(p, look, dice, top, bezierDegrees(base, c1, c2, top, 1.0), nodes, leafLen * 0.3);
        return;
    }
    if (kind == Inflorescence::TasselAndEars) {
        // the female ear in a leaf's axil halfway up the culm
        const double s = 0.5;
        const QPointF at = bezierPoint(base, c1, c2, top, s);
        const int side = int(nodes / 2) % 2 ? -1 : 1;
        drawEar(p, look, dice, at, bezierDegrees(base, c1, c2, top, s) + side * 30, std::clamp(height * 0.22, 38.0, 62.0));
    }
    if (fruitShowsOnPlant(t.fruit) && !axils.isEmpty())
        hangFruits(p, look, dice, axils.last().first, 2, 12);
    for (const auto &[tip, a] : branchTips)
        drawInflorescence(p, look, dice, tip, a, size * 0.7);
    if (t.onScape && look.hasFlowers) // the leafy shoot ends in young leaves
        drawLeavesAtNode(p, look, dice, top, bezierDegrees(base, c1, c2, top, 1.0), nodes, leafLen * 0.3);
    else
        drawInflorescence(p, look, dice, top, bezierDegrees(base, c1, c2, top, 1.0), size);
}

void drawBulbHerb(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const PlantTraits &t = look.traits;
    const double room = stage.base.y() - stage.top;
    const double height = std::min(room, drawnHeight(t, 50, 215, 135, 285));
    const Inflorescence kind = t.inflorescence;
    const double size = inflorescenceSize(kind, height);
    const double rise = look.hasFlowers ? inflorescenceRise(kind, size) : 0;
    drawGround(p, look, dice, stage, 72);

    // one unbranched, leafless scape with its single inflorescence
    const QPointF base = stage.base;
    const double lean = dice.real(-5, 5);
    const QPointF top = drawScape(p, look, dice, base, height - rise, lean);
    // the leaves rise from the bulb, sheathing the scape's foot, and arch
    // outwards, shorter than the scape
    const double len = std::clamp(height * 0.62, 70.0, 170.0);
    const double bearings[] = {-52, -68, -80};
    for (int i = 0; i < 6; ++i) {
        // drawn on the right and mirrored for the left, so that both sides
        // arch outwards under their weight
        p.save();
        p.translate(base + QPointF(0, -2));
        if (i % 2)
            p.scale(-1, 1);
        drawLeaf(p, look, QPointF(), bearings[i / 2] + dice.real(-6, 6), len * dice.real(0.8, 1.0) * (i < 2 ? 0.85 : 1.0));
        p.restore();
    }
    drawInflorescence(p, look, dice, top, -90 + lean, size);
}

void drawRosetteHerb(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const PlantTraits &t = look.traits;
    const double room = stage.base.y() - stage.top;
    const double height = std::min(room, drawnHeight(t, 40, 200, 130, 285));
    const Inflorescence kind = t.inflorescence;
    const double size = inflorescenceSize(kind, height);
    const double rise = inflorescenceRise(kind, size);
    drawGround(p, look, dice, stage, 95);

    // a rosette lying flat is seen a little from above: its middle stands
    // back from the soil's front edge, so the near leaves stay above it
    const bool flat = !(t.leafShape == LeafShape::Linear || t.leafShape == LeafShape::Lanceolate
                        || t.leafShape == LeafShape::PalmatelyLobed || t.leafShape == LeafShape::Cordate
                        || t.leafShape == LeafShape::PalmatelyDivided);
    const QPointF base = stage.base + QPointF(0, flat ? -30 : -2);
    if (flat) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 120, 80, 30));
        p.drawEllipse(base + QPointF(0, 8), 112, 34);
    }
    int scapes = 2;
    switch (kind) {
    case Inflorescence::Spike: case Inflorescence::Solitary: case Inflorescence::Axillary: case Inflorescence::Unknown:
        scapes = 3;
        break;
    case Inflorescence::Umbel: case Inflorescence::CompoundUmbel: case Inflorescence::Panicle:
    case Inflorescence::Corymb:
        scapes = 1;
        break;
    default:
        break;
    }
    QVector<QPair<QPointF, double>> tips;
    for (int k = 0; k < scapes; ++k) {
        const double lean = scapes == 1 ? dice.real(-6, 6) : -16 + 32.0 * k / (scapes - 1) + dice.real(-4, 4);
        const double l = (height - rise) * (k == scapes / 2 ? 1.0 : dice.real(0.72, 0.88));
        const QPointF tip = base + direction(-90 + lean) * l;
        QPainterPath scape;
        scape.moveTo(base);
        scape.quadTo(base + direction(-90 + lean * 0.4) * (l * 0.6), tip);
        strokeStem(p, look.stem, std::max(1.3, stemWidth(height) * 0.7), scape);
        tips << qMakePair(tip, -90 + lean);
    }

    // the rosette over the scapes' feet
    const double len = std::clamp(height * 0.44, 46.0, 100.0) * (t.leafShape == LeafShape::Linear ? 1.2 : 1.0);
    if (!flat) {
        // narrow leaves, and broad ones on long stalks, stand in a fan
        const int leaves = 9;
        for (int i = 0; i < leaves; ++i) {
            const double a = -158 + 136.0 * i / (leaves - 1.0) + dice.real(-4, 4);
            const double sideways = std::abs(std::cos(a * kPi / 180.0));
            drawLeaf(p, look, base + direction(a) * 3, a, len * (0.72 + 0.32 * sideways) * dice.real(0.9, 1.0));
        }
    } else {
        // broad leaves lie spread on the soil, seen a little from above:
        // the ones pointing away first, foreshortened
        const int leaves = 8;
        QVector<double> bearings;
        for (int i = 0; i < leaves; ++i)
            bearings << 360.0 * i / leaves + 22 + dice.real(-8, 8);
        std::stable_sort(bearings.begin(), bearings.end(), [](double a, double b) {
            return std::sin(a * kPi / 180) < std::sin(b * kPi / 180);
        });
        for (const double b : bearings) {
            p.save();
            p.translate(base + QPointF(0, -5));
            p.scale(1.0, 0.42);
            drawLeaf(p, look, QPointF(), b, len * 1.05 * dice.real(0.88, 1.0));
            p.restore();
        }
    }

    for (int k = 0; k < tips.size(); ++k) {
        const auto &[tip, a] = tips.at(k);
        if (fruitShowsOnPlant(t.fruit) && k == 0)
            hangFruits(p, look, dice, base + (tip - base) * 0.7, 2, 11);
        drawInflorescence(p, look, dice, tip, a, size * (k == scapes / 2 ? 1.0 : 0.8));
    }
}

void drawCreeping(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const PlantTraits &t = look.traits;
    // the mat's middle stands back from the soil's front edge, on a patch
    // of bare soil
    const QPointF base = stage.base + QPointF(0, -52);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 120, 80, 34));
    p.drawEllipse(base + QPointF(0, 4), 185, 56);
    p.setPen(QPen(QColor(kInk.red(), kInk.green(), kInk.blue(), 80), 0.6));
    for (int i = 0; i < 26; ++i) {
        const double a = dice.real(0, 2 * kPi), r = std::sqrt(dice.real(0.2, 1.0));
        const QPointF at = base + QPointF(6 + std::cos(a) * 170 * r, std::sin(a) * 56 * r);
        p.drawLine(at, at + QPointF(dice.real(3, 7), 0));
    }
    const bool woody = t.isWoody();
    const Inflorescence kind = t.inflorescence;
    const bool bigFruit = t.fruit == Fruit::Pepo;
    double leafLen = woody ? 26 : 44;
    if (t.leafShape == LeafShape::PalmatelyLobed)
        leafLen = 60;
    // runners lying on the soil all round the crown, seen a little from
    // above: those going away rise on the plate and are drawn first
    const double bearings[] = {200, 235, 305, 340, 160, 20, 135, 45};
    int node = 0;
    for (const double bearing : bearings) {
        const double rad = bearing * kPi / 180.0;
        const double reach = dice.real(130, 165);
        const QPointF end = base + QPointF(std::cos(rad) * reach, std::sin(rad) * reach * (std::sin(rad) > 0 ? 0.2 : 0.4));
        const QPointF ctrl = (base + end) / 2 + QPointF(dice.real(-10, 10), dice.real(-8, 4));
        const int side = std::cos(rad) < 0 ? -1 : 1;
        QPainterPath runner;
        runner.moveTo(base);
        runner.quadTo(ctrl, end);
        strokeStem(p, woody ? look.wood : look.stem, woody ? 2.4 : 1.8, runner);
        const int nodes = std::max(3, int(reach / (woody ? 15 : 30)));
        for (int i = 1; i <= nodes; ++i) {
            const double s = double(i) / (nodes + 0.3);
            const QPointF at = base * ((1 - s) * (1 - s)) + ctrl * (2 * (1 - s) * s) + end * (s * s);
            const double len = leafLen * (1.0 - 0.3 * s) * dice.real(0.85, 1.05);
            if (t.arrangement == LeafArrangement::BasalRosette) {
                for (int k = 0; k < 2; ++k)
                    drawLeaf(p, look, at, -90 + (k ? 24 : -24) + dice.real(-8, 8), len * 0.8);
            } else {
                // leaves lie on the soil beside the runner, foreshortened
                const bool pair = t.arrangement == LeafArrangement::Opposite || woody;
                for (int k = 0; k < (pair ? 2 : 1); ++k) {
                    const int turn = pair ? (k ? 1 : -1) : (i % 2 ? 1 : -1);
                    p.save();
                    p.translate(at);
                    p.scale(1.0, 0.5);
                    drawLeaf(p, look, QPointF(), bearing + turn * dice.real(50, 75), len);
                    p.restore();
                }
            }
            ++node;
            if (node % 3 == 1 && look.hasFlowers) {
                const QPointF top = at + QPointF(side * 4, -len * 0.7);
                if (kind == Inflorescence::Axillary || kind == Inflorescence::Solitary || kind == Inflorescence::Unknown) {
                    p.setPen(QPen(look.stem.darker(120), 1.0));
                    p.drawLine(at, top);
                    drawOpenFlower(p, look, top, woody ? 8 : 13, dice.real(0, 72));
                } else {
                    drawInflorescence(p, look, dice, at, -90 + side * 10, inflorescenceSize(kind, 150) * (woody ? 0.7 : 0.6));
                }
            } else if (node % 3 == 2 && fruitShowsOnPlant(t.fruit) && !bigFruit) {
                drawFruit(p, look, at + QPointF(side * 4, -5), 12);
            }
        }
    }
    if (bigFruit) // the pumpkin lies in front
        drawFruit(p, look, stage.base + QPointF(70, -26), 54);
}

void drawHorsetail(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const double height = std::min(stage.base.y() - stage.top, drawnHeight(look.traits, 40, 250, 180, 290));
    drawGround(p, look, dice, stage, 70);
    const QPointF base = stage.base;
    const QPointF top = base + QPointF(dice.real(-10, 10), -height);
    const int joints = 10;
    for (int j = 0; j < joints; ++j) {
        const QPointF a = base + (top - base) * (double(j) / joints);
        const QPointF b = base + (top - base) * (double(j + 1) / joints);
        p.setPen(QPen(look.stem, 4.0 - 1.8 * j / joints, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(a, b);
        // the toothed sheath of scale leaves at each joint
        p.setPen(QPen(kInk, 1.2));
        p.drawLine(b + QPointF(-3, 0), b + QPointF(3, 0));
        if (j > 0 && j < joints - 1) {
            // the whorl of slender green branches
            p.setPen(QPen(look.leafShade, 1.0, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            const double len = 78 * (1.0 - 0.65 * j / joints);
            for (int side : {-1, 1})
                for (int k = 0; k < 3; ++k) {
                    const QPointF end = b + QPointF(side * len * (0.55 + 0.22 * k), 14 + 9 * k - len * 0.15);
                    QPainterPath twig;
                    twig.moveTo(b);
                    twig.quadTo(b + QPointF(side * len * 0.3, -6), end);
                    p.drawPath(twig);
                }
        }
    }
}

void drawSubshrub(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const PlantTraits &t = look.traits;
    const double height = std::min(stage.base.y() - stage.top, drawnHeight(t, 50, 205, 130, 250));
    const Inflorescence kind = t.inflorescence;
    const double size = inflorescenceSize(kind, height) * 0.62;
    const double rise = inflorescenceRise(kind, size);
    drawGround(p, look, dice, stage, 92);

    // a low woody base, branching near the ground
    const QPointF base = stage.base;
    QVector<QPointF> stubs;
    for (int k = -1; k <= 1; ++k) {
        const QPointF end = base + QPointF(k * dice.real(18, 26), -height * 0.13);
        QPainterPath wood;
        wood.moveTo(base);
        wood.quadTo(base + QPointF(k * 4, -height * 0.08), end);
        strokeStem(p, look.wood, 4.0, wood);
        stubs << end;
    }
    const int shoots = 7;
    const double leafLen = std::clamp(height * 0.13, 14.0, 28.0) * (t.leafShape == LeafShape::Linear ? 1.3 : 1.0);
    QVector<QPair<QPointF, double>> tips;
    for (int k = 0; k < shoots; ++k) {
        const double lean = -42 + 84.0 * k / (shoots - 1) + dice.real(-5, 5);
        const QPointF from = stubs.at(std::clamp(int(std::lround((k - 3) / 2.5)) + 1, 0, 2));
        const double l = (height * 0.87 - rise) * (1.0 - 0.22 * std::abs(lean) / 42) * dice.real(0.9, 1.0);
        const QPointF tip = from + direction(-90 + lean) * l;
        const QPointF ctrl = from + direction(-90 + lean * 0.5) * (l * 0.55);
        QPainterPath shoot;
        shoot.moveTo(from);
        shoot.quadTo(ctrl, tip);
        strokeStem(p, look.stem, 1.3, shoot);
        const int nodes = std::max(3, int(l / 17));
        for (int i = 0; i < nodes; ++i) {
            const double s = 0.1 + 0.78 * i / nodes;
            const QPointF at = from * ((1 - s) * (1 - s)) + ctrl * (2 * (1 - s) * s) + tip * (s * s);
            drawLeavesAtNode(p, look, dice, at, -90 + lean, i + k, leafLen * (1.0 - 0.35 * s));
        }
        tips << qMakePair(tip, -90 + lean);
    }
    for (const auto &[tip, a] : tips)
        drawInflorescence(p, look, dice, tip, a, size);
}

void drawClimber(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const PlantTraits &t = look.traits;
    const bool woody = t.woodyClimber;
    const QPointF base = stage.base;
    const double top = stage.top + 34; // room above for the flowers of the last node
    drawGround(p, look, dice, stage, 80);

    // the stake the stem climbs
    p.setPen(QPen(kInk, 0.8));
    p.setBrush(QColor(204, 178, 132));
    p.drawRect(QRectF(base.x() - 2.5, top - 6, 5, base.y() - top + 14));

    QPainterPath vine;
    QVector<QPointF> nodes;
    vine.moveTo(base);
    const double phase = dice.real(0, 2 * kPi);
    for (double y = base.y(); y >= top; y -= 3) {
        const QPointF pt(base.x() + 11 * std::sin(phase + (base.y() - y) * 0.05), y);
        vine.lineTo(pt);
        if (base.y() - y > 30 && int(base.y() - y) % 42 < 3 && pt.y() > top + 20)
            nodes << pt;
    }
    strokeStem(p, woody ? look.wood : look.stem, woody ? 3.4 : 1.8, vine);

    const double leafLen = t.leaves == LeafComposition::Simple || t.leaves == LeafComposition::Unknown ? 58 : 66;
    const Inflorescence kind = t.inflorescence;
    const double size = inflorescenceSize(kind, 240) * 0.8;
    // the flowering shoot at the top may bear leaves of its own blade
    // (ivy: entire and ovate above, lobed on the climbing stem)
    Look fertile = look;
    if (t.fertileLeafShape != LeafShape::Unknown)
        fertile.traits.leafShape = t.fertileLeafShape;
    const int last = int(nodes.size()) - 1;
    for (int i = 0; i < nodes.size(); ++i) {
        const QPointF at = nodes.at(i);
        drawLeavesAtNode(p, i >= last - 2 ? fertile : look, dice, at, -90, i, leafLen * (1.0 - 0.25 * i / nodes.size()));
    }
    // flowers and fruits at the upper nodes, fruit of the season lower down
    for (int i = last; i >= std::max(0, last - 2); --i) {
        const QPointF at = nodes.at(i);
        const int side = i % 2 ? -1 : 1;
        if (kind == Inflorescence::Axillary || kind == Inflorescence::Solitary || kind == Inflorescence::Unknown) {
            const QPointF f = at + direction(-90 - side * 60) * 22;
            p.setPen(QPen(look.stem.darker(120), 1.0));
            p.drawLine(at, f);
            drawOpenFlower(p, look, f, 15, dice.real(0, 72));
        } else {
            const double a = kind == Inflorescence::Panicle ? 90 - side * 25 : -90 - side * 25;
            drawInflorescence(p, look, dice, at + direction(-90 - side * 60) * 10, a, size);
        }
    }
    if (fruitShowsOnPlant(t.fruit) && nodes.size() > 3) {
        const QPointF at = nodes.at(1);
        const double fruitSize = t.fruit == Fruit::Pepo ? 46 : 14;
        if (t.fruit == Fruit::Pepo) {
            p.setPen(QPen(look.stem, 1.6));
            p.drawLine(at, QPointF(at.x() + 48, base.y() - fruitSize * 0.4));
            drawFruit(p, look, QPointF(at.x() + 62, base.y() - fruitSize * 0.42), fruitSize);
        } else {
            hangFruits(p, look, dice, at, 3, fruitSize);
        }
    }
}

void drawAlga(QPainter &p, const Look &look, Dice &dice, const Stage &stage)
{
    const QPointF base = stage.base;
    // the rock the holdfast grips
    p.setPen(QPen(kInk, 0.9));
    p.setBrush(QColor(170, 164, 150));
    p.drawEllipse(QRectF(base.x() - 46, base.y() - 10, 92, 26));
    const QColor thallus(112, 94, 40); // olive brown
    const double height = std::min(base.y() - stage.top, drawnHeight(look.traits, 40, 250, 180, 290));
    // a flat ribbon with a midrib, forking in two again and again, with
    // air bladders in pairs beside the midrib
    std::function<void(QPointF, double, double, double, int)> frond = [&](QPointF from, double angle, double len,
                                                                           double width, int depth) {
        const QPointF to = from + direction(angle) * len;
        const QPointF across = direction(angle + 90);
        const double end = width * 0.86;
        QPainterPath ribbon;
        ribbon.moveTo(from + across * (width / 2));
        ribbon.lineTo(to + across * (end / 2));
        if (depth == 0) // a swollen, rounded tip where the spores ripen
            ribbon.cubicTo(to + across * (end * 0.7) + direction(angle) * (end * 1.6),
                           to - across * (end * 0.7) + direction(angle) * (end * 1.6), to - across * (end / 2));
        else
            ribbon.lineTo(to - across * (end / 2));
        ribbon.lineTo(from - across * (width / 2));
        ribbon.closeSubpath();
        p.setPen(QPen(thallus.darker(160), 0.8));
        p.setBrush(depth == 0 ? QColor(150, 126, 56) : thallus);
        p.drawPath(ribbon);
        p.setPen(QPen(thallus.darker(175), std::max(0.8, width * 0.12)));
        p.drawLine(from, to); // the midrib
        if (depth > 0 && depth < 4) {
            for (int side : {-1, 1}) {
                const QPointF at = (from + to) / 2 + across * (side * width * 0.42);
                p.setPen(QPen(thallus.darker(170), 0.8));
                p.setBrush(thallus.lighter(135));
                p.drawEllipse(at, width * 0.36, width * 0.5);
            }
        }
        if (depth == 0)
            return;
        const double split = dice.real(14, 22);
        frond(to, angle - split, len * 0.82, end, depth - 1);
        frond(to, angle + split, len * 0.82, end, depth - 1);
    };
    frond(base + QPointF(0, -8), -90, height * 0.25, 19, 4);
}

} // namespace content::plate
