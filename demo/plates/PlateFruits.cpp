/*
 * Draws fruits and seeds with a QPainter, each kind built from ellipses, Bézier paths and ink
 * strokes scaled from one size. drawFruit switches on look.traits.fruit and passes some kinds to
 * shared helpers (berry, cremocarp, globularCremocarp, legume). drawSeeds reuses those helpers at
 * a smaller scale inside a translated and rotated frame. The helpers outline and gloss leave the
 * painter's pen and brush changed, so each shape sets its own pen before it strokes again.
 * fruitShowsOnPlant only sorts kinds and draws nothing.
 */
#include "demo/plates/PlateFruits.h"

#include <QPainterPath>

#include <cmath>

namespace content::plate {
namespace {

// Every painted fruit takes look.fruit, so drawSeeds can recolour an achene by changing only this
// field in a copied Look.
QColor fruitFill(const Look &look)
{
    return look.fruit;
}

// A small translucent highlight up and to the left of the centre, drawn after the body so it lies
// on top. It leaves the pen off, so anything stroked afterwards must set a pen again.
void gloss(QPainter &p, const QPointF &c, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(c + QPointF(-r * 0.35, -r * 0.35), r * 0.22, r * 0.16);
}

// Sets both pen and brush for a filled body. The stroke is the fill darkened, except for an
// unpainted fill, which is stroked in ink so the shape still shows.
void outline(QPainter &p, const QColor &fill, double width = 0.8)
{
    p.setPen(QPen(fill == kUnpainted ? kInk : fill.darker(190), width));
    p.setBrush(fill);
}

// A round berry of radius r. With calyx set, five strokes 72 degrees apart radiate from a point
// 0.9r above the centre: r = 10 gives teeth 2.2 pixels long, drawn 1 pixel wide.
void berry(QPainter &p, const Look &look, const QPointF &c, double r, bool calyx)
{
    outline(p, fruitFill(look));
    p.drawEllipse(c, r, r);
    gloss(p, c, r);
    if (calyx) {
        p.setPen(QPen(kInk, std::max(0.5, r / 10)));
        for (int i = 0; i < 5; ++i)
            p.drawLine(c + QPointF(0, -r * 0.9), c + QPointF(0, -r * 0.9) + direction(-90 + 72 * i) * (r * 0.22));
    }
}

// Two halves side by side, centred 0.13h either side of c, each an ellipse 0.28h wide and h tall
// with three ribs, then a short stroke above the join. h is the full height, so h = 40 gives
// halves 11.2 pixels wide.
void cremocarp(QPainter &p, const QPointF &c, double h, const QColor &fill)
{
    for (int side : {-1, 1}) {
        const QPointF m = c + QPointF(side * h * 0.13, 0);
        outline(p, fill, 0.7);
        p.drawEllipse(m, h * 0.14, h * 0.5);
        p.setPen(QPen(fill == kUnpainted ? kInk : fill.darker(170), 0.6));
        for (int r = -1; r <= 1; ++r)
            p.drawLine(m + QPointF(r * h * 0.06, -h * 0.42), m + QPointF(r * h * 0.06, h * 0.42));
    }
    p.setPen(QPen(kInk, 0.7));
    p.drawLine(c + QPointF(0, -h * 0.5), c + QPointF(0, -h * 0.62)); // the stylopodium
}

// Coriander's fruit: two half-spheres joined into a ball, with fine wavy
// ribs, crowned by the calyx teeth and the stylopodium.
void globularCremocarp(QPainter &p, const QPointF &c, double h, const QColor &fill)
{
    // The ball's radius is 0.42h. It reaches 0.96r below the centre and the stylopodium 1.28r
    // above, so the whole drawing is about 0.94h tall.
    const double r = h * 0.42;
    outline(p, fill, 0.7);
    p.drawEllipse(c, r, r * 0.96);
    p.setPen(QPen(fill == kUnpainted ? kInk : fill.darker(165), 0.55));
    // Without clearing the brush, each open rib path would be filled as well as stroked.
    p.setBrush(Qt::NoBrush);
    for (const double k : {-0.7, -0.38, 0.0, 0.38, 0.7}) {
        QPainterPath rib;
        const double x = c.x() + k * r;
        // Half the ellipse's height at this rib's x, so each rib starts and ends on the outline.
        // For k = 0.7, sqrt(0.51) makes this about 0.69r.
        const double half = r * 0.96 * std::sqrt(1 - k * k);
        rib.moveTo(x, c.y() - half);
        // The two control points lie on opposite sides of the rib and both shift against k. Each
        // rib therefore waves once and leans according to its place across the ball.
        rib.cubicTo(x + r * 0.06 - k * r * 0.12, c.y() - half * 0.3, x - r * 0.06 - k * r * 0.12, c.y() + half * 0.3, x, c.y() + half);
        p.drawPath(rib);
    }
    p.setPen(QPen(kInk, 0.7));
    for (int i = -2; i <= 2; ++i) // the calyx teeth
        p.drawLine(c + QPointF(i * r * 0.12, -r * 0.92), c + QPointF(i * r * 0.2, -r * 1.12));
    p.drawLine(c + QPointF(0, -r * 0.95), c + QPointF(0, -r * 1.28)); // the stylopodium
}

// A pod `size` long and a fifth of that deep, its upper edge bulging more than the lower. Five
// seed bulges 0.16 of the length apart are drawn on top with a darker pen, while the brush stays
// the fill.
void legume(QPainter &p, const QPointF &c, double size, const QColor &fill)
{
    QPainterPath pod;
    const double l = size, w = size * 0.2;
    pod.moveTo(c + QPointF(-l * 0.5, 0));
    pod.cubicTo(c + QPointF(-l * 0.3, -w * 1.2), c + QPointF(l * 0.3, -w * 1.1), c + QPointF(l * 0.55, -w * 0.3));
    pod.cubicTo(c + QPointF(l * 0.3, w * 0.7), c + QPointF(-l * 0.3, w * 0.9), c + QPointF(-l * 0.5, 0));
    outline(p, fill);
    p.drawPath(pod);
    p.setPen(QPen(fill == kUnpainted ? kInk : fill.darker(160), 0.6));
    for (int i = -2; i <= 2; ++i)
        p.drawEllipse(c + QPointF(i * l * 0.16, -w * 0.1), l * 0.06, w * 0.35);
}

} // namespace

// Only these kinds are drawn on the plant. Achene, Cremocarp, GlobularCremocarp, Caryopsis and any
// other kind return false.
bool fruitShowsOnPlant(Fruit fruit)
{
    switch (fruit) {
    case Fruit::Berry: case Fruit::Drupe: case Fruit::Hip: case Fruit::Hesperidium: case Fruit::Pepo:
    case Fruit::Galbulus: case Fruit::Cone: case Fruit::Acorn: case Fruit::Silicle: case Fruit::Legume:
    case Fruit::Capsule:
        return true;
    default:
        return false;
    }
}

void drawFruit(QPainter &p, const Look &look, const QPointF &c, double size)
{
    // Most shapes use r = size / 2 as their half-height, so size is roughly the drawn height. The
    // cremocarps use size itself, and the legume's length is 1.2 times size.
    const double r = size / 2;
    const QColor fill = fruitFill(look);
    switch (look.traits.fruit) {
    case Fruit::Berry: berry(p, look, c, r, true); break;
    case Fruit::Galbulus: {
        berry(p, look, c, r, false);
        p.setPen(QPen(fill == kUnpainted ? kInk : fill.darker(170), std::max(0.5, r / 12)));
        for (int i = 0; i < 3; ++i) // the seams where the scales meet
            p.drawLine(c, c + direction(-90 + 120 * i) * (r * 0.55));
        break;
    }
    case Fruit::Drupe:
        outline(p, fill);
        p.drawEllipse(c, r * 0.82, r);
        gloss(p, c, r * 0.9);
        break;
    case Fruit::Capsule: {
        outline(p, fill);
        p.drawEllipse(c, r * 0.7, r);
        p.setPen(QPen(fill == kUnpainted ? kInk : fill.darker(170), 0.6));
        for (const double x : {-0.35, 0.0, 0.35})
            p.drawLine(c + QPointF(x * r, -r * 0.92), c + QPointF(x * r * 1.1, r * 0.92));
        p.setPen(QPen(kInk, 0.8));
        p.drawLine(c + QPointF(0, -r), c + QPointF(0, -r * 1.25));
        break;
    }
    case Fruit::Achene: {
        outline(p, fill, 0.7);
        p.drawEllipse(c + QPointF(0, r * 0.2), r * 0.28, r * 0.62);
        p.setPen(QPen(QColor(170, 160, 140), 0.6)); // the pappus
        // Nine bristles fan out from 0.4r above the centre. Their ends drop by 0.05r per step away
        // from the middle, so the outer pair ends 0.64r to each side and 0.8r up, against r for
        // the middle bristle.
        for (int i = -4; i <= 4; ++i)
            p.drawLine(c + QPointF(0, -r * 0.4), c + QPointF(i * r * 0.16, -r * 1.0 + std::abs(i) * r * 0.05));
        break;
    }
    case Fruit::Cremocarp: cremocarp(p, c, size, fill); break;
    case Fruit::GlobularCremocarp: globularCremocarp(p, c, size, fill); break;
    case Fruit::Legume: legume(p, c, size * 1.2, fill); break;
    case Fruit::Silicle: {
        QPainterPath heart; // the shepherd's purse: a notched triangle
        heart.moveTo(c + QPointF(0, r * 0.8));
        heart.lineTo(c + QPointF(-r * 0.8, -r * 0.5));
        heart.quadTo(c + QPointF(-r * 0.4, -r * 0.8), c + QPointF(0, -r * 0.45));
        heart.quadTo(c + QPointF(r * 0.4, -r * 0.8), c + QPointF(r * 0.8, -r * 0.5));
        heart.closeSubpath();
        outline(p, fill, 0.7);
        p.drawPath(heart);
        p.drawLine(c + QPointF(0, r * 0.8), c + QPointF(0, -r * 0.45));
        break;
    }
    case Fruit::Caryopsis:
        outline(p, fill, 0.7);
        p.drawEllipse(c, r * 0.32, r * 0.75);
        p.drawLine(c + QPointF(0, -r * 0.6), c + QPointF(0, r * 0.6));
        break;
    case Fruit::Hip: {
        QPainterPath urn;
        urn.moveTo(c + QPointF(-r * 0.2, -r * 0.75));
        urn.cubicTo(c + QPointF(-r * 0.75, -r * 0.5), c + QPointF(-r * 0.7, r * 0.9), c + QPointF(0, r));
        urn.cubicTo(c + QPointF(r * 0.7, r * 0.9), c + QPointF(r * 0.75, -r * 0.5), c + QPointF(r * 0.2, -r * 0.75));
        urn.closeSubpath();
        outline(p, fill);
        p.drawPath(urn);
        gloss(p, c, r * 0.8);
        p.setPen(QPen(kInk, std::max(0.6, r / 12)));
        for (int i = -2; i <= 2; ++i) // the dried sepals on top
            p.drawLine(c + QPointF(0, -r * 0.75), c + QPointF(i * r * 0.25, -r * 1.15));
        break;
    }
    case Fruit::Hesperidium: {
        outline(p, fill);
        p.drawEllipse(c, r, r * 0.95);
        p.setPen(QPen(fill == kUnpainted ? kInk : fill.darker(130), std::max(0.8, r / 12), Qt::SolidLine, Qt::RoundCap));
        // Each point steps 47 degrees round, and its distance cycles with i % 12 from 0.25r to
        // 0.8r, so i = 0 and i = 12 both sit at 0.25r. The scatter is fixed and uses no dice.
        for (int i = 0; i < 18; ++i) // the peel's oil glands
            p.drawPoint(c + direction(i * 47.0) * (r * (0.25 + 0.05 * (i % 12))));
        gloss(p, c, r);
        break;
    }
    case Fruit::Pepo: {
        outline(p, fill);
        p.drawEllipse(c, r * 1.15, r * 0.85);
        p.setPen(QPen(fill == kUnpainted ? kInk : fill.darker(150), 0.8));
        // Each rib is a half-ellipse as tall as the fruit and narrower by |k|. drawArc counts
        // sixteenths of a degree, so k < 0 draws the left half starting at 90 degrees and k > 0
        // the right half starting at -90, giving four meridians about the middle.
        for (const double k : {-0.6, -0.25, 0.25, 0.6})
            p.drawArc(QRectF(c.x() - r * std::abs(k) * 1.15, c.y() - r * 0.85, 2 * r * std::abs(k) * 1.15, r * 1.7),
                      k < 0 ? 90 * 16 : -90 * 16, 180 * 16);
        p.setPen(QPen(QColor(110, 120, 60), std::max(1.0, r / 6)));
        p.drawLine(c + QPointF(0, -r * 0.85), c + QPointF(r * 0.1, -r * 1.1));
        break;
    }
    case Fruit::Cone: {
        outline(p, fill);
        p.drawEllipse(c, r * 0.55, r);
        p.setPen(QPen(fill == kUnpainted ? kInk : fill.darker(170), 0.6));
        p.save();
        // The clip ellipse is built from an integer rectangle, so it may differ from the body by
        // up to a pixel. The save and restore keep this clip from affecting later drawing.
        p.setClipRegion(QRegion(QRectF(c.x() - r * 0.55, c.y() - r, r * 1.1, r * 2).toRect(), QRegion::Ellipse));
        // Lines crossing at about ±31 degrees, every 0.32r from -2r to 2r, make thirteen pairs
        // that form the diamond scales. They start beyond the body, so the clip cuts every edge.
        for (double d = -2 * r; d < 2 * r; d += r * 0.32) {
            p.drawLine(c + QPointF(-r, d - r * 0.6), c + QPointF(r, d + r * 0.6));
            p.drawLine(c + QPointF(-r, d + r * 0.6), c + QPointF(r, d - r * 0.6));
        }
        p.restore();
        break;
    }
    case Fruit::Acorn: {
        outline(p, fill);
        // The nut sits 0.2r low, its top 0.52r above the centre. The cup is the upper half of a
        // rectangle running from 0.75r above to 0.15r below the centre. It is drawn afterwards and
        // covers the nut's top down to 0.3r above the centre.
        p.drawEllipse(c + QPointF(0, r * 0.2), r * 0.48, r * 0.72);
        gloss(p, c + QPointF(0, r * 0.3), r * 0.5);
        p.setPen(QPen(kInk, 0.7));
        p.setBrush(QColor(150, 120, 80)); // the scaly cup
        p.drawChord(QRectF(c.x() - r * 0.55, c.y() - r * 0.75, r * 1.1, r * 0.9), 0, 180 * 16);
        p.setPen(QPen(kInk, 0.8));
        p.drawLine(c + QPointF(0, -r * 0.75), c + QPointF(0, -r * 1.1));
        break;
    }
    default:
        outline(p, fill);
        p.drawEllipse(c, r * 0.7, r);
        break;
    }
}

// Four seeds on a two-by-two grid, each offset by ±0.225 size across and ±0.2025 size down, plus
// up to 2 pixels of jitter, and turned by up to 35 degrees. For size = 100 they sit about 22 and
// 20 pixels from the centre.
void drawSeeds(QPainter &p, const Look &look, Dice &dice, const QPointF &c, double size)
{
    // Every seed uses this one colour whatever look.fruit is.
    const QColor fill = kUnpainted.darker(118);
    const Fruit fruit = look.traits.fruit;
    const int n = 4;
    for (int i = 0; i < n; ++i) {
        const QPointF at = c + QPointF((i % 2 ? 0.5 : -0.5) * size * 0.45, (i < 2 ? -0.45 : 0.45) * size * 0.45)
            + QPointF(dice.real(-2, 2), dice.real(-2, 2));
        // Each seed is drawn at the origin of its own translated and rotated frame, and the
        // restore undoes both before the next seed.
        p.save();
        p.translate(at);
        p.rotate(dice.real(-35, 35));
        switch (fruit) {
        case Fruit::Cremocarp: cremocarp(p, QPointF(), size * 0.38, fill); break;
        case Fruit::GlobularCremocarp: globularCremocarp(p, QPointF(), size * 0.38, fill); break;
        case Fruit::Caryopsis:
            outline(p, fill, 0.7);
            p.drawEllipse(QPointF(), size * 0.09, size * 0.2);
            p.drawLine(QPointF(0, -size * 0.15), QPointF(0, size * 0.15));
            break;
        case Fruit::Pepo:
            outline(p, fill, 0.7);
            p.drawEllipse(QPointF(), size * 0.12, size * 0.2);
            p.drawEllipse(QPointF(), size * 0.09, size * 0.17);
            break;
        case Fruit::Achene: {
            // A copy of the look with the seed colour as its fruit. drawFruit's Achene case then
            // draws the seed, pappus included, at 0.42 of size.
            Look achene = look;
            achene.fruit = fill;
            drawFruit(p, achene, QPointF(), size * 0.42);
            break;
        }
        case Fruit::Legume: { // rhomboid seeds with a furrow
            QPainterPath seed;
            seed.moveTo(-size * 0.1, -size * 0.08);
            seed.lineTo(size * 0.08, -size * 0.12);
            seed.lineTo(size * 0.11, size * 0.08);
            seed.lineTo(-size * 0.08, size * 0.12);
            seed.closeSubpath();
            outline(p, fill, 0.7);
            p.drawPath(seed);
            p.drawLine(QPointF(-size * 0.04, -size * 0.02), QPointF(size * 0.06, size * 0.0));
            break;
        }
        default:
            outline(p, fill, 0.7);
            p.drawEllipse(QPointF(), size * 0.1, size * 0.15);
            gloss(p, QPointF(), size * 0.12);
            break;
        }
        p.restore();
    }
}

} // namespace content::plate
