/*
 * Draws a botanical plate image for one plant: a parchment background, a stylised plant whose form
 * follows its family, and the Latin, common and family names centred underneath. drawPlantPlate
 * seeds one Dice from the Latin name and family, and drawParchment consumes a fixed share of its
 * rolls. PlateDrawer then maps the family to a Habit, chooses leaf shape and colours, and draws
 * roots and the habit's body. All steps share that Dice and the QPainter state, so the picture
 * depends on the order and number of rolls: reordering calls or adding a roll changes every plate.
 */
#include "PlantIllustration.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdint>

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A small, stable generator: the same name draws the same plate on every
// machine and with every Qt version (qHash is seeded per process).
class Dice {
public:
    explicit Dice(const QString &key)
    {
        std::uint32_t h = 2166136261u; // FNV-1a over the UTF-8 bytes
        for (const char c : key.toUtf8()) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        // A zero hash would freeze xorshift at zero, so it is swapped for a fixed non-zero state.
        m_state = h ? h : 0x9e3779b9u;
    }
    std::uint32_t next()
    {
        // This xorshift32 step never reaches zero from a non-zero state, so next() returns
        // 1..2^32-1.
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // next() / 2^32 lies strictly between 0 and 1, so real(lo, hi) never returns either bound.
    double real(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }
    // Inclusive on both ends: integer(4, 7) yields 4 + next() % 4. Needs hi >= lo.
    int integer(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1)); }
    // True with probability p, so chance(0.3) holds for about three rolls in ten.
    bool chance(double p) { return real(0, 1) < p; }

private:
    std::uint32_t m_state;
};

enum class Habit { Composite, Labiate, Umbel, Pea, Grass, Fan, Horsetail, Bell, Cross, Lily,
                   Myrtle, Catkin, Spike, Conifer, FivePetal };
enum class Leaf { Ovate, Lanceolate, Linear, Serrate, Cordate, Pinnate, Dissected, Palmate, Fan, Needle };

// Maps a family name to a drawing habit by case-insensitive prefix, trying the groups in order.
// The first match wins, and any unlisted family falls back to FivePetal. For example
// "Gentianaceae" gives Bell and "Valerianaceae" gives Umbel.
Habit habitOf(const QString &family)
{
    const QString f = family.toLower();
    // Matching is by prefix rather than equality, so a family string with trailing text such as
    // "Fabaceae (Leguminosae)" still matches.
    auto is = [&f](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (f.startsWith(QLatin1String(n)))
                return true;
        return false;
    };
    if (is({"asteraceae", "compositae"})) return Habit::Composite;
    if (is({"lamiaceae", "labiatae", "verbenaceae"})) return Habit::Labiate;
    if (is({"apiaceae", "umbelliferae", "araliaceae", "adoxaceae", "caprifoliaceae", "valerianaceae"})) return Habit::Umbel;
    if (is({"fabaceae", "leguminosae", "papilionaceae"})) return Habit::Pea;
    if (is({"poaceae", "gramineae"})) return Habit::Grass;
    if (is({"ginkgoaceae"})) return Habit::Fan;
    if (is({"equisetaceae"})) return Habit::Horsetail;
    if (is({"ericaceae", "campanulaceae", "gentianaceae", "boraginaceae", "solanaceae", "convolvulaceae"})) return Habit::Bell;
    if (is({"brassicaceae", "cruciferae", "papaveraceae", "onagraceae"})) return Habit::Cross;
    if (is({"liliaceae", "amaryllidaceae", "alliaceae", "asparagaceae", "iridaceae", "xanthorrhoeaceae", "asphodelaceae"})) return Habit::Lily;
    if (is({"myrtaceae"})) return Habit::Myrtle;
    if (is({"urticaceae", "cannabaceae", "betulaceae", "salicaceae", "fagaceae", "juglandaceae", "moraceae"})) return Habit::Catkin;
    if (is({"plantaginaceae", "piperaceae"})) return Habit::Spike;
    if (is({"pinaceae", "cupressaceae", "taxaceae"})) return Habit::Conifer;
    return Habit::FivePetal;
}

// Picks the leaf shape for a habit. Only habits with a choice roll the dice; Pea, Grass, Lily,
// Fan, Horsetail, Conifer and Myrtle take no roll here, which shifts every later roll for those
// plants.
Leaf leafOf(Habit habit, Dice &dice)
{
    switch (habit) {
    case Habit::Composite: { const Leaf l[] = {Leaf::Dissected, Leaf::Lanceolate, Leaf::Serrate, Leaf::Ovate}; return l[dice.integer(0, 3)]; }
    case Habit::Labiate: { const Leaf l[] = {Leaf::Ovate, Leaf::Lanceolate, Leaf::Serrate, Leaf::Linear}; return l[dice.integer(0, 3)]; }
    case Habit::Umbel: { const Leaf l[] = {Leaf::Dissected, Leaf::Pinnate}; return l[dice.integer(0, 1)]; }
    case Habit::Pea: return Leaf::Pinnate;
    case Habit::Grass: case Habit::Lily: return Leaf::Linear;
    case Habit::Fan: return Leaf::Fan;
    case Habit::Horsetail: case Habit::Conifer: return Leaf::Needle;
    case Habit::Myrtle: return Leaf::Lanceolate;
    case Habit::Catkin: { const Leaf l[] = {Leaf::Serrate, Leaf::Cordate}; return l[dice.integer(0, 1)]; }
    case Habit::Spike: { const Leaf l[] = {Leaf::Ovate, Leaf::Lanceolate}; return l[dice.integer(0, 1)]; }
    default: { const Leaf l[] = {Leaf::Ovate, Leaf::Serrate, Leaf::Cordate, Leaf::Palmate, Leaf::Lanceolate, Leaf::Pinnate}; return l[dice.integer(0, 5)]; }
    }
}

// Brown ink shared by outlines, veins, frame and lettering.
const QColor kInk(74, 54, 32);

QColor flowerColour(Dice &dice)
{
    static const QColor palette[] = {
        {232, 192, 48}, {246, 241, 226}, {142, 92, 170}, {202, 96, 150}, {92, 122, 200},
        {198, 62, 52}, {232, 142, 44}, {236, 164, 182}, {182, 150, 212}, {250, 226, 120}};
    return palette[dice.integer(0, 9)];
}

QColor leafColour(Dice &dice)
{
    // Hue 78 to 118 degrees keeps leaves in the yellow-green to green range. Alpha 225 lets
    // overlapping leaves show through a little.
    return QColor::fromHsv(dice.integer(78, 118), dice.integer(95, 150), dice.integer(105, 150), 225);
}

// Outline of a simple leaf along +x from its base (0,0) to the tip (len,0).
QPainterPath simpleLeaf(Leaf shape, double len, double width)
{
    // The half-width profile w is sampled at 29 points from base (s = 0) to tip (s = 1). upper
    // takes -w and lower takes +w, so the outline is symmetric about the x axis.
    const int steps = 28;
    QPolygonF upper, lower;
    for (int i = 0; i <= steps; ++i) {
        const double s = double(i) / steps;
        double w = 0;
        switch (shape) {
        // Most profiles use sin(pi*s), which is zero at both ends, so the outline closes to points
        // at base and tip. The trailing linear factor narrows the tip half.
        case Leaf::Lanceolate: w = width * 0.55 * std::pow(std::sin(kPi * s), 0.9) * (1.1 - 0.5 * s); break;
        // The low exponent 0.3 flattens the sine, giving a strap of almost even width.
        case Leaf::Linear: w = width * 0.16 * std::pow(std::sin(kPi * s), 0.3); break;
        // Starting the sine at 0.15*pi makes the base already wide, about 0.6 × width, giving a
        // broad base instead of a point; at s = 1 it still closes to the tip.
        case Leaf::Cordate: w = width * std::pow(std::sin(kPi * (0.15 + 0.85 * s)), 0.7) * (1.05 - 0.55 * s); break;
        case Leaf::Serrate:
            w = width * 0.85 * std::pow(std::sin(kPi * s), 0.8) * (1.05 - 0.35 * s);
            // Odd steps from 1 to 25 get a tooth of 0.12 × width, 13 per side. The last steps stay
            // smooth so the tip ends in a point.
            if (i % 2 && i < steps - 1)
                w += width * 0.12;
            break;
        default: w = width * 0.9 * std::pow(std::sin(kPi * s), 0.75) * (1.1 - 0.45 * s); break;
        }
        upper << QPointF(len * s, -w);
        lower << QPointF(len * s, w);
    }
    QPainterPath path;
    path.moveTo(0, 0);
    for (const QPointF &p : upper)
        path.lineTo(p);
    // The lower edge is walked back from tip to base so the two edges form one closed outline.
    for (int i = lower.size() - 1; i >= 0; --i)
        path.lineTo(lower.at(i));
    path.closeSubpath();
    return path;
}

// Draws the plant onto the painter in plate coordinates, with y growing downwards. The constructor
// fixes leaf shape, leaf colour and flower colour. draw() then lays the roots and dispatches on
// the habit, and helpers such as leafAt and flowersAt draw parts in local coordinates. All
// randomness comes from the borrowed Dice.
class PlateDrawer {
public:
    PlateDrawer(QPainter &p, Dice &dice, Habit habit)
        : m_p(p), m_dice(dice), m_habit(habit), m_leaf(leafOf(habit, dice)),
          m_leafFill(leafColour(dice)), m_flower(flowerColour(dice))
    {
    }

    void draw()
    {
        drawRoots();
        switch (m_habit) {
        case Habit::Grass: drawGrass(); break;
        case Habit::Horsetail: drawHorsetail(); break;
        case Habit::Spike: drawRosetteWithSpike(); break;
        case Habit::Lily: drawLily(); break;
        default: drawLeafyPlant(); break;
        }
    }

private:
    QPainter &m_p;
    Dice &m_dice;
    Habit m_habit;
    Leaf m_leaf;
    QColor m_leafFill;
    QColor m_flower;
    // Foot of the stem and centre of the ground line. Stems grow upwards from here and roots
    // downwards, above the name lines at 380 and below.
    const QPointF m_base{300, 336};

    void inkPen(double w = 1.2) { m_p.setPen(QPen(kInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)); }

    void drawRoots()
    {
        inkPen(1.0);
        // The ground line is 120 px wide and centred on the base. 4 to 7 roots then curve down
        // from the base, each ending 12 to 20 px below it and up to 45 px to either side.
        m_p.drawLine(QPointF(240, m_base.y()), QPointF(360, m_base.y()));
        const int roots = m_dice.integer(4, 7);
        for (int i = 0; i < roots; ++i) {
            QPainterPath r;
            r.moveTo(m_base);
            const double dx = m_dice.real(-45, 45);
            r.cubicTo(m_base + QPointF(dx * 0.3, 8), m_base + QPointF(dx * 0.8, 14), m_base + QPointF(dx, m_dice.real(12, 20)));
            m_p.drawPath(r);
        }
    }

    // A leaf placed at `at`, pointing at `angle` degrees (0 = right, -90 = up).
    void leafAt(const QPointF &at, double angle, double len)
    {
        // Leaf helpers draw along +x from the origin, and translate and rotate place that frame.
        // restore() also drops any pen and brush set inside.
        m_p.save();
        m_p.translate(at);
        m_p.rotate(angle);
        inkPen(0.9);
        switch (m_leaf) {
        case Leaf::Pinnate: pinnateLeaf(len); break;
        case Leaf::Dissected: dissectedLeaf(len); break;
        case Leaf::Palmate: palmateLeaf(len); break;
        case Leaf::Fan: fanLeaf(len); break;
        case Leaf::Needle: needleCluster(len); break;
        default: {
            // The default case covers the simple outlines (Ovate, Lanceolate, Linear, Serrate,
            // Cordate), with Cordate drawn wider.
            const double width = len * (m_leaf == Leaf::Cordate ? 0.45 : 0.36);
            m_p.setBrush(m_leafFill);
            m_p.drawPath(simpleLeaf(m_leaf, len, width));
            m_p.setPen(QPen(kInk, 0.6));
            m_p.drawLine(QPointF(0, 0), QPointF(len * 0.92, 0));
            // Side veins start at s = 0.25, 0.43, 0.61 and 0.79, giving four pairs angled towards
            // the tip. Linear leaves keep only the midrib.
            if (m_leaf != Leaf::Linear)
                for (double s = 0.25; s < 0.85; s += 0.18) {
                    m_p.drawLine(QPointF(len * s, 0), QPointF(len * (s + 0.1), -width * 0.35));
                    m_p.drawLine(QPointF(len * s, 0), QPointF(len * (s + 0.1), width * 0.35));
                }
        }
        }
        m_p.restore();
    }

    void pinnateLeaf(double len)
    {
        m_p.drawLine(QPointF(0, 0), QPointF(len, 0));
        m_p.setBrush(m_leafFill);
        // Longer leaves get more leaflet pairs: len 70 gives 3 + 2 = 5 pairs, spaced len/6 apart,
        // each pair at ±55 degrees, plus one terminal leaflet at the tip.
        const int pairs = 3 + static_cast<int>(len / 30);
        for (int i = 1; i <= pairs; ++i) {
            const double x = len * i / (pairs + 1.0);
            const double l = len * 0.28;
            for (int side : {-1, 1}) {
                m_p.save();
                m_p.translate(x, 0);
                m_p.rotate(side * 55.0);
                m_p.drawPath(simpleLeaf(Leaf::Ovate, l, l * 0.45));
                m_p.restore();
            }
        }
        m_p.save();
        m_p.translate(len, 0);
        m_p.drawPath(simpleLeaf(Leaf::Ovate, len * 0.3, len * 0.14));
        m_p.restore();
    }

    void dissectedLeaf(double len)
    {
        m_p.setPen(QPen(m_leafFill.darker(140), 1.3, Qt::SolidLine, Qt::RoundCap));
        m_p.drawLine(QPointF(0, 0), QPointF(len, 0));
        // Drawn in lines only. segs = 6 + len/12, so len 60 gives 11 segments, whose length falls
        // from about 0.2 × len near the base to 0.088 × len at the tip. Each segment has a tip
        // tick and a mid-branch.
        const int segs = 6 + static_cast<int>(len / 12);
        for (int i = 1; i <= segs; ++i) {
            const double x = len * i / (segs + 1.0);
            const double l = len * 0.22 * (1.0 - 0.6 * i / segs);
            for (int side : {-1, 1}) {
                const QPointF tip(x + l * 0.5, side * l);
                m_p.drawLine(QPointF(x, 0), tip);
                m_p.drawLine(tip, tip + QPointF(l * 0.35, side * l * 0.15));
                m_p.drawLine((QPointF(x, 0) + tip) / 2, (QPointF(x, 0) + tip) / 2 + QPointF(l * 0.3, -side * l * 0.1));
            }
        }
    }

    void palmateLeaf(double len)
    {
        m_p.setBrush(m_leafFill);
        m_p.drawLine(QPointF(0, 0), QPointF(len * 0.3, 0));
        // Five serrate lobes fan out at 32-degree steps (-64 to 64) from the end of a short stalk.
        // The middle lobe is longest at 0.75 × len and the outer ones are 0.55 × len.
        for (int i = -2; i <= 2; ++i) {
            m_p.save();
            m_p.translate(len * 0.3, 0);
            m_p.rotate(i * 32.0);
            const double l = len * (0.75 - 0.1 * std::abs(i));
            m_p.drawPath(simpleLeaf(Leaf::Serrate, l, l * 0.32));
            m_p.restore();
        }
    }

    void fanLeaf(double len)
    {
        m_p.setBrush(m_leafFill);
        m_p.drawLine(QPointF(0, 0), QPointF(len * 0.4, 0));
        QPainterPath fan;
        fan.moveTo(len * 0.4, 0);
        const double r = len * 0.6;
        // The wedge has radius 0.6 × len and spans ±40 degrees in 5-degree steps. The middle point
        // is pulled in to 80%, cutting a notch at the centre of the edge.
        for (int a = -40; a <= 40; a += 5) {
            const double rad = a * kPi / 180.0;
            const double notch = (a == 0) ? 0.8 : 1.0;
            fan.lineTo(len * 0.4 + r * notch * std::cos(rad), r * notch * std::sin(rad));
        }
        fan.closeSubpath();
        m_p.drawPath(fan);
        m_p.setPen(QPen(kInk, 0.4));
        // Eleven veins, one every 7 degrees from -35 to 35, stop at 95% of the radius.
        for (int a = -35; a <= 35; a += 7) {
            const double rad = a * kPi / 180.0;
            m_p.drawLine(QPointF(len * 0.4, 0), QPointF(len * 0.4 + r * 0.95 * std::cos(rad), r * 0.95 * std::sin(rad)));
        }
    }

    void needleCluster(double len)
    {
        m_p.setPen(QPen(m_leafFill.darker(130), 1.1, Qt::SolidLine, Qt::RoundCap));
        // Seven needles 9 degrees apart (±27 degrees), each 0.6 × len long.
        for (int i = -3; i <= 3; ++i) {
            const double rad = i * 9.0 * kPi / 180.0;
            m_p.drawLine(QPointF(0, 0), QPointF(len * 0.6 * std::cos(rad), len * 0.6 * std::sin(rad)));
        }
    }

    // Returns the point at t on the cubic Bezier a-b-c-d. With the stem's own control points, it
    // places leaf nodes exactly on the drawn stem.
    QPointF bezierPoint(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d, double t) const
    {
        const double u = 1 - t;
        return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
    }

    void drawLeafyPlant()
    {
        // The stem tip lies 260 to 340 across and 70 to 105 down. Control points 90 px above the
        // base and 90 px below the top give a gentle S or C curve.
        const QPointF top(300 + m_dice.real(-40, 40), m_dice.real(70, 105));
        const QPointF c1 = m_base + QPointF(m_dice.real(-50, 50), -90);
        const QPointF c2 = top + QPointF(m_dice.real(-50, 50), 90);
        QPainterPath stem;
        stem.moveTo(m_base);
        stem.cubicTo(c1, c2, top);
        m_p.setBrush(Qt::NoBrush);
        // The Catkin and Conifer habits get a thicker stem.
        m_p.setPen(QPen(m_leafFill.darker(160), m_habit == Habit::Catkin || m_habit == Habit::Conifer ? 4.5 : 3.0,
                        Qt::SolidLine, Qt::RoundCap));
        m_p.drawPath(stem);

        // Labiate and Catkin are always opposite-leaved. The 30% roll happens only for other
        // habits because || stops early, so the roll count differs by habit.
        const bool opposite = m_habit == Habit::Labiate || m_habit == Habit::Catkin || m_dice.chance(0.3);
        const int nodes = m_dice.integer(4, 6);
        QVector<QPointF> branchTips;
        for (int i = 0; i < nodes; ++i) {
            // Nodes sit from t = 0.12 up to below 0.8 of the stem: five nodes give 0.12, 0.256,
            // 0.392, 0.528 and 0.664. Leaves shrink up the stem by 1 - 0.45t.
            const double t = 0.12 + 0.68 * i / double(nodes);
            const QPointF at = bezierPoint(m_base, c1, c2, top, t);
            const double len = m_dice.real(55, 80) * (1.0 - 0.45 * t) * (m_leaf == Leaf::Fan ? 0.8 : 1.0);
            const double spread = m_dice.real(35, 60);
            // Alternate leaves switch sides node by node, starting on the left.
            const int side = (i % 2) ? 1 : -1;
            if (opposite) {
                leafAt(at, -90 + spread, len);
                leafAt(at, -90 - spread, len);
            } else {
                leafAt(at, -90 + side * spread, len);
            }
            // a side shoot from the upper nodes of branching habits
            if (i == nodes - 2 && m_habit != Habit::Fan && m_habit != Habit::Conifer) {
                const QPointF tip = at + QPointF(side * m_dice.real(55, 85), -m_dice.real(60, 90));
                m_p.setPen(QPen(m_leafFill.darker(160), 2.0, Qt::SolidLine, Qt::RoundCap));
                m_p.setBrush(Qt::NoBrush);
                QPainterPath branch;
                branch.moveTo(at);
                branch.quadTo(at + QPointF(side * 10, -40), tip);
                m_p.drawPath(branch);
                branchTips << tip;
            }
        }
        flowersAt(top, 1.0);
        for (const QPointF &tip : branchTips)
            flowersAt(tip, 0.75);
    }

    void flowersAt(const QPointF &at, double scale)
    {
        // Only leafy habits reach here, because Grass, Horsetail, Spike and Lily are drawn by
        // their own methods. The default therefore serves FivePetal.
        switch (m_habit) {
        case Habit::Composite: flowerHead(at, 18 * scale); break;
        case Habit::Labiate: whorledSpike(at, scale); break;
        case Habit::Umbel: umbel(at, 42 * scale); break;
        case Habit::Pea: peaRaceme(at, scale); break;
        case Habit::Bell: bells(at, scale); break;
        case Habit::Cross: openFlower(at, 14 * scale, 4); break;
        case Habit::Myrtle: stamenPuff(at, 14 * scale); break;
        case Habit::Catkin: catkins(at, scale); break;
        case Habit::Conifer: cones(at, scale); break;
        case Habit::Fan: seeds(at, scale); break;
        default: openFlower(at, 15 * scale, 5); break;
        }
    }

    void flowerHead(const QPointF &c, double r)
    {
        // Draws 12 to 20 ray florets as ellipses from 0.35r to 1.3r out from the centre, under a
        // disc of radius 0.42r speckled with 10 dots.
        const int rays = m_dice.integer(12, 20);
        m_p.setPen(QPen(kInk, 0.7));
        m_p.setBrush(m_flower);
        for (int i = 0; i < rays; ++i) {
            m_p.save();
            m_p.translate(c);
            m_p.rotate(360.0 * i / rays);
            m_p.drawEllipse(QRectF(r * 0.35, -r * 0.16, r * 0.95, r * 0.32));
            m_p.restore();
        }
        m_p.setBrush(QColor(196, 150, 40));
        m_p.drawEllipse(c, r * 0.42, r * 0.42);
        m_p.setPen(QPen(QColor(120, 80, 20), 1.2));
        for (int i = 0; i < 10; ++i)
            m_p.drawPoint(c + QPointF(m_dice.real(-r * 0.25, r * 0.25), m_dice.real(-r * 0.25, r * 0.25)));
    }

    void openFlower(const QPointF &c, double r, int petals)
    {
        m_p.setPen(QPen(kInk, 0.8));
        m_p.setBrush(m_flower);
        // A random turn of 0 to 72 degrees varies where the petals point. Every call takes one
        // roll, then adds a darker bud offset to the lower right.
        const double turn = m_dice.real(0, 72);
        for (int i = 0; i < petals; ++i) {
            m_p.save();
            m_p.translate(c);
            m_p.rotate(turn + 360.0 * i / petals);
            m_p.drawEllipse(QRectF(r * 0.1, -r * 0.38, r, r * 0.76));
            m_p.restore();
        }
        m_p.setBrush(QColor(230, 200, 60));
        m_p.drawEllipse(c, r * 0.22, r * 0.22);
        // a bud beside the open flower
        m_p.setBrush(m_flower.darker(115));
        m_p.drawEllipse(c + QPointF(r * 1.4, r * 0.9), r * 0.22, r * 0.34);
    }

    void whorledSpike(const QPointF &top, double scale)
    {
        // Stacks 3 to 5 whorls downwards, 16 × scale apart. Each has four flowers, a tube plus a
        // lip, at 35 and 65 degrees either side of straight up.
        const int whorls = m_dice.integer(3, 5);
        for (int w = 0; w < whorls; ++w) {
            const QPointF at = top + QPointF(0, w * 16 * scale);
            for (int side : {-1, 1}) {
                for (int k = 0; k < 2; ++k) {
                    m_p.save();
                    m_p.translate(at);
                    m_p.rotate(side * (35 + k * 30) - 90);
                    m_p.setPen(QPen(kInk, 0.7));
                    m_p.setBrush(m_flower);
                    m_p.drawEllipse(QRectF(0, -2.5 * scale, 12 * scale, 5 * scale));
                    m_p.drawEllipse(QRectF(9 * scale, -4 * scale, 5 * scale, 8 * scale));
                    m_p.restore();
                }
            }
        }
    }

    void umbel(const QPointF &c, double r)
    {
        const int rays = m_dice.integer(6, 10);
        m_p.setPen(QPen(m_leafFill.darker(160), 1.0));
        for (int i = 0; i < rays; ++i) {
            // Rays span pi × 1.15 to pi × 1.85, which with y down is the upper arc, squashed to
            // 80% in height. rays is at least 6, so rays - 1 is never zero. Each ray ends in six
            // florets on an 8 × 7 arc.
            const double a = kPi * (1.15 + 0.7 * i / (rays - 1.0));
            const QPointF end = c + QPointF(r * std::cos(a), r * std::sin(a) * 0.8);
            m_p.setPen(QPen(m_leafFill.darker(160), 1.0));
            m_p.drawLine(c, end);
            m_p.setPen(QPen(kInk, 0.5));
            m_p.setBrush(m_flower);
            for (int k = 0; k < 6; ++k) {
                const double b = kPi * (1.1 + 0.8 * k / 5.0);
                const QPointF f = end + QPointF(8 * std::cos(b), 7 * std::sin(b));
                m_p.drawLine(end, f);
                m_p.drawEllipse(f, 2.4, 2.4);
            }
        }
    }

    void peaRaceme(const QPointF &top, double scale)
    {
        const int flowers = m_dice.integer(4, 7);
        for (int i = 0; i < flowers; ++i) {
            // Flowers zigzag 7 × scale left and right while stepping 11 × scale down. Each is a
            // round petal over a darker oval below it.
            const QPointF at = top + QPointF((i % 2 ? 7 : -7) * scale, i * 11 * scale);
            m_p.setPen(QPen(kInk, 0.7));
            m_p.setBrush(m_flower);
            m_p.drawEllipse(at + QPointF(0, -3 * scale), 5.5 * scale, 5.5 * scale);
            m_p.setBrush(m_flower.darker(120));
            m_p.drawEllipse(QRectF(at.x() - 2 * scale, at.y(), 9 * scale, 4 * scale));
        }
    }

    void bells(const QPointF &top, double scale)
    {
        const int n = m_dice.integer(3, 5);
        for (int i = 0; i < n; ++i) {
            // Stalks are spread by (i - n/2) × 14 × scale: n = 3 gives offsets -21, -7 and 7, so
            // the cluster leans slightly left. Each bell hangs 14 × scale below its stalk and 4 ×
            // scale to the right.
            const QPointF stalk = top + QPointF((i - n / 2.0) * 14 * scale, i * 6 * scale);
            const QPointF hang = stalk + QPointF(4 * scale, 14 * scale);
            m_p.setPen(QPen(m_leafFill.darker(160), 1.0));
            m_p.drawLine(top, stalk);
            m_p.drawLine(stalk, hang);
            QPainterPath bell;
            const double w = 7 * scale, h = 13 * scale;
            bell.moveTo(hang + QPointF(-w * 0.5, 0));
            // The bell is narrow at the top (±0.5w) and flares to ±0.9w at its mouth, h lower.
            bell.cubicTo(hang + QPointF(-w * 0.6, h * 0.6), hang + QPointF(-w, h), hang + QPointF(-w * 0.9, h));
            bell.lineTo(hang + QPointF(w * 0.9, h));
            bell.cubicTo(hang + QPointF(w, h), hang + QPointF(w * 0.6, h * 0.6), hang + QPointF(w * 0.5, 0));
            bell.closeSubpath();
            m_p.setPen(QPen(kInk, 0.7));
            m_p.setBrush(m_flower);
            m_p.drawPath(bell);
        }
    }

    void stamenPuff(const QPointF &c, double r)
    {
        m_p.setPen(QPen(m_flower.darker(110), 0.9));
        // 36 stamens, one every 10 degrees, with a small grey oval drawn beside the puff.
        for (int i = 0; i < 36; ++i) {
            const double a = 2 * kPi * i / 36.0;
            m_p.drawLine(c, c + QPointF(r * std::cos(a), r * std::sin(a)));
        }
        m_p.setPen(QPen(kInk, 0.8));
        m_p.setBrush(QColor(150, 160, 170));
        m_p.drawEllipse(c + QPointF(r * 1.8, r * 0.6), r * 0.45, r * 0.4);
    }

    void catkins(const QPointF &top, double scale)
    {
        // Three hanging chains at -12, 0 and 12 × scale, each of 8 beads stepping 4 × scale down
        // and drifting 0.6 × scale right.
        for (int k = 0; k < 3; ++k) {
            QPointF at = top + QPointF((k - 1) * 12 * scale, 0);
            m_p.setPen(QPen(kInk, 0.5));
            m_p.setBrush(QColor(170, 180, 100));
            for (int i = 0; i < 8; ++i) {
                m_p.drawEllipse(at, 2.6 * scale, 2.2 * scale);
                at += QPointF(0.6 * scale, 4 * scale);
            }
        }
    }

    void cones(const QPointF &top, double scale)
    {
        m_p.setPen(QPen(kInk, 0.7));
        // One roll chooses between a blue-grey and a brown pair of cones.
        m_p.setBrush(m_dice.chance(0.5) ? QColor(70, 80, 130) : QColor(140, 96, 52));
        m_p.drawEllipse(top, 7 * scale, 9 * scale);
        m_p.drawEllipse(top + QPointF(14 * scale, 10 * scale), 6 * scale, 8 * scale);
    }

    void seeds(const QPointF &top, double scale)
    {
        m_p.setPen(QPen(kInk, 0.7));
        m_p.setBrush(QColor(214, 176, 72));
        // Two ovals hang on stalks either side of the top.
        m_p.drawLine(top, top + QPointF(-10 * scale, 18 * scale));
        m_p.drawLine(top, top + QPointF(10 * scale, 18 * scale));
        m_p.drawEllipse(top + QPointF(-10 * scale, 24 * scale), 6 * scale, 7 * scale);
        m_p.drawEllipse(top + QPointF(10 * scale, 24 * scale), 6 * scale, 7 * scale);
    }

    void drawGrass()
    {
        // The grass stem runs straight to a fixed height of 60. Six blades at t = 0.15 to 0.75
        // alternate sides, each closed by a second curve back to just above its start.
        const QPointF top(300 + m_dice.real(-20, 20), 60);
        m_p.setPen(QPen(m_leafFill.darker(150), 4.0, Qt::SolidLine, Qt::RoundCap));
        m_p.drawLine(m_base, top);
        for (int i = 0; i < 6; ++i) {
            const double t = 0.15 + 0.12 * i;
            const QPointF at = m_base + (top - m_base) * t;
            const int side = (i % 2) ? 1 : -1;
            QPainterPath blade;
            blade.moveTo(at);
            const QPointF end = at + QPointF(side * m_dice.real(90, 140), m_dice.real(-30, 40));
            blade.quadTo(at + QPointF(side * 40, -70), end);
            blade.quadTo(at + QPointF(side * 40, -58), at + QPointF(0, -8));
            m_p.setPen(QPen(kInk, 0.8));
            m_p.setBrush(m_leafFill);
            m_p.drawPath(blade);
        }
        m_p.setPen(QPen(QColor(176, 150, 80), 1.2));
        // A tassel of seven strands fans down from the top, longer at the edges.
        for (int i = -3; i <= 3; ++i)
            m_p.drawLine(top, top + QPointF(i * 9, 30 + std::abs(i) * 4));
        // an ear with its silk, half way up
        const QPointF ear = m_base + (top - m_base) * 0.55 + QPointF(10, 0);
        m_p.setPen(QPen(kInk, 0.8));
        m_p.setBrush(QColor(228, 196, 90));
        m_p.drawEllipse(QRectF(ear.x(), ear.y() - 30, 16, 44));
        m_p.setPen(QPen(QColor(170, 110, 60), 0.8));
        for (int i = 0; i < 7; ++i)
            m_p.drawLine(ear + QPointF(8, -30), ear + QPointF(8 + i * 3, -48 - i));
    }

    void drawHorsetail()
    {
        const QPointF top(300 + m_dice.real(-15, 15), 70);
        // Nine segments with a dark tick at each joint. Joints 2 to 7 carry whorls of three
        // branches per side, whose reach shrinks from 52 at joint 2 to 32 at joint 7.
        const int joints = 9;
        for (int j = 0; j < joints; ++j) {
            const QPointF a = m_base + (top - m_base) * (double(j) / joints);
            const QPointF b = m_base + (top - m_base) * (double(j + 1) / joints);
            m_p.setPen(QPen(m_leafFill.darker(130), 4.0));
            m_p.drawLine(a, b);
            m_p.setPen(QPen(kInk, 1.4));
            m_p.drawLine(b + QPointF(-3, 0), b + QPointF(3, 0));
            if (j > 1 && j < joints - 1) {
                m_p.setPen(QPen(m_leafFill.darker(120), 1.0));
                const double len = 60 - j * 4;
                for (int side : {-1, 1})
                    for (int k = 0; k < 3; ++k)
                        m_p.drawLine(b, b + QPointF(side * len * (0.6 + 0.2 * k), 18 + 8 * k));
            }
        }
    }

    void drawRosetteWithSpike()
    {
        // Seven basal leaves, from -170 to -8 degrees in 27-degree steps, fan across the top half
        // from left to right.
        for (int i = 0; i < 7; ++i)
            leafAt(m_base + QPointF(0, -4), -170 + i * 27, m_dice.real(70, 95));
        const QPointF top(300 + m_dice.real(-25, 25), 90);
        m_p.setPen(QPen(m_leafFill.darker(160), 2.0));
        // The stalk stops 60 below the spike's top, where the 18 seed beads, 3.4 apart (about 58
        // px), take over.
        m_p.drawLine(m_base, top + QPointF(0, 60));
        m_p.setPen(QPen(kInk, 0.5));
        m_p.setBrush(QColor(150, 130, 90));
        for (int i = 0; i < 18; ++i)
            m_p.drawEllipse(top + QPointF((i % 2 ? 2.5 : -2.5), i * 3.4), 3.0, 2.2);
    }

    void drawLily()
    {
        for (int i = 0; i < 6; ++i) {
            QPainterPath blade;
            const int side = (i % 2) ? 1 : -1;
            // Six strap leaves alternate sides. Each is a closed shape running out from 3 px left
            // of the base and back to 3 px right of it.
            const QPointF end = m_base + QPointF(side * m_dice.real(30, 110), -m_dice.real(110, 200));
            blade.moveTo(m_base + QPointF(-3, 0));
            blade.quadTo(m_base + QPointF(side * 10, -90), end);
            blade.quadTo(m_base + QPointF(side * 20, -80), m_base + QPointF(3, 0));
            m_p.setPen(QPen(kInk, 0.8));
            m_p.setBrush(m_leafFill);
            m_p.drawPath(blade);
        }
        const QPointF top(300 + m_dice.real(-20, 20), 85);
        m_p.setPen(QPen(m_leafFill.darker(160), 2.5));
        m_p.drawLine(m_base, top);
        for (int i = 0; i < 5; ++i) {
            // Five six-petal flowers sit on stalks spread over pi × 1.2 to 1.8, the upper arc of a
            // 34 × 26 ellipse around the top.
            const double a = kPi * (1.2 + 0.6 * i / 4.0);
            const QPointF f = top + QPointF(34 * std::cos(a), 26 * std::sin(a));
            m_p.setPen(QPen(m_leafFill.darker(160), 1.0));
            m_p.drawLine(top, f);
            openFlower(f, 10, 6);
        }
    }
};

// Fills the whole plate first, so every pixel of the image is painted. Its roll count is fixed:
// 900 specks of 6 rolls and 5 stains of 5 rolls, 5425 in all. The plant drawing therefore always
// starts at the same point of the stream for a given key.
void drawParchment(QPainter &p, Dice &dice)
{
    QRadialGradient glow(QPointF(kPlateWidth / 2.0, kPlateHeight / 2.0), kPlateWidth * 0.7);
    glow.setColorAt(0.0, QColor(246, 238, 214));
    glow.setColorAt(0.7, QColor(236, 222, 188));
    glow.setColorAt(1.0, QColor(214, 194, 150));
    p.fillRect(QRect(0, 0, kPlateWidth, kPlateHeight), glow);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 900; ++i) {
        // Each speck is either dark or light and faint (alpha 10 to 28), with radii of 0.5 to 2.2
        // px.
        const int shade = dice.integer(0, 1) ? 180 : 250;
        p.setBrush(QColor(shade, shade - 20, shade - 60, dice.integer(10, 28)));
        p.drawEllipse(QPointF(dice.real(0, kPlateWidth), dice.real(0, kPlateHeight)), dice.real(0.5, 2.2), dice.real(0.5, 2.2));
    }
    for (int i = 0; i < 5; ++i) { // foxing
        p.setBrush(QColor(170, 120, 60, dice.integer(12, 24)));
        p.drawEllipse(QPointF(dice.real(20, kPlateWidth - 20), dice.real(20, kPlateHeight - 20)), dice.real(4, 12), dice.real(4, 10));
    }
    p.setBrush(Qt::NoBrush);
    // Draws a double frame: a 2 px rule inset 12 px and a thin one inset 17 px.
    p.setPen(QPen(kInk, 2.0));
    p.drawRect(QRectF(12, 12, kPlateWidth - 24, kPlateHeight - 24));
    p.setPen(QPen(kInk, 0.7));
    p.drawRect(QRectF(17, 17, kPlateWidth - 34, kPlateHeight - 34));
}

// Letters a line centred in the plate, smaller when it would not fit.
void letter(QPainter &p, const QString &text, QFont font, double baseline)
{
    // Leaves 30 px of margin on each side. The font, a copy of the caller's, shrinks one pixel at
    // a time until the line fits or reaches 8 px, where it stops whether or not it fits. This
    // relies on a pixel-sized font, and the callers set sizes with setPixelSize.
    const double room = kPlateWidth - 60;
    QFontMetricsF fm(font);
    while (fm.horizontalAdvance(text) > room && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        fm = QFontMetricsF(font);
    }
    p.setFont(font);
    // x is chosen so the text's advance is centred on the plate.
    p.drawText(QPointF((kPlateWidth - fm.horizontalAdvance(text)) / 2.0, baseline), text);
}

} // namespace

// Returns a new opaque kPlateWidth × kPlateHeight plate for one plant. The same Latin name and
// family give the same Dice seed, and the common name feeds only its own text line, not the dice.
QImage drawPlantPlate(const QString &latinName, const QString &commonName, const QString &family)
{
    QImage image(kPlateWidth, kPlateHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The '|' separator keeps pairs such as "Ab" + "c" and "A" + "bc" from hashing the same key.
    Dice dice(latinName + QLatin1Char('|') + family);
    drawParchment(p, dice);

    // The temporary PlateDrawer borrows p and dice only for the length of draw().
    PlateDrawer(p, dice, habitOf(family)).draw();

    p.setPen(kInk);
    QFont latin(QStringLiteral("Liberation Serif"));
    latin.setPixelSize(26);
    latin.setItalic(true);
    // The name lines sit at baselines 380, 403 and 422, below the ground line at 336.
    letter(p, latinName, latin, 380);
    QFont common(QStringLiteral("Liberation Serif"));
    common.setPixelSize(17);
    letter(p, commonName, common, 403);
    QFont fam(QStringLiteral("Liberation Serif"));
    fam.setPixelSize(12);
    fam.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    letter(p, QStringLiteral("FAM. ") + family.toUpper(), fam, 422);
    // Ends painting so the drawing is complete before the image is returned.
    p.end();
    return image;
}

} // namespace content
