#pragma once
// What every part of a plate's drawing shares: the seeded dice, the
// colours taken from the plant's traits, the ink and a few geometry helpers.
#include "demo/PlantTraits.h"

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <cstdint>

namespace content::plate {

constexpr double kPi = 3.14159265358979323846;

// A small, stable generator for the drawing's free proportions: the same
// seed draws the same plate on every machine and with every Qt version
// (qHash is seeded per process).
class Dice {
public:
    explicit Dice(const QString &seed);
    std::uint32_t next();
    double real(double lo, double hi) { return lo + (hi - lo) * (next() / 4294967296.0); }
    int integer(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint32_t>(hi - lo + 1)); }
    bool chance(double p) { return real(0, 1) < p; }

private:
    std::uint32_t m_state;
};

// A palette name of PlantTraits as a watercolour tint.
QColor paletteColour(const QString &name);

extern const QColor kInk;
// Fill of anything whose colour the sheet does not state: the paper, as
// in an uncoloured engraving.
extern const QColor kUnpainted;

struct Look {
    explicit Look(const PlantTraits &traits);

    PlantTraits traits;
    QColor leaf;      // blade
    QColor leafShade; // the blade's shaded half
    QColor leafInk;   // outlines and veins of green parts
    QColor stem;      // herbaceous stems
    QColor wood;      // woody stems, limbs and twigs
    QColor bark;      // a tree's trunk: the wood's colour unless the sheet names the bark's
    QColor petal;     // first flower colour, or kUnpainted
    QColor eye;       // second flower colour; invalid when there is none
    QColor fruit;     // fruit colour, or kUnpainted
    bool hasFlowers = false;   // the sheet names an inflorescence or a flower colour
    bool flowersPainted = false;
    bool greenFlowers = false; // inconspicuous flowers, drawn without petals
    bool apetalous = false;    // no petals at all: the flower is its stamens

    int petals() const { return traits.petals > 0 ? traits.petals : 5; }
};

inline void inkPen(QPainter &p, double width = 1.0)
{
    p.setPen(QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

inline QPointF bezierPoint(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d, double t)
{
    const double u = 1 - t;
    return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

// The direction of a cubic curve at t, in degrees as the painter rotates.
double bezierDegrees(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d, double t);

// The unit vector at `degrees` (0 = right, -90 = up, as the painter rotates).
QPointF direction(double degrees);

} // namespace content::plate
