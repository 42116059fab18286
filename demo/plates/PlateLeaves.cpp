/*
 * Draws one leaf in its own frame: base at the origin, tip along +x, y growing downward. drawLeaf
 * sets up that frame and passes compound leaves to drawCompound, which lays simple leaflets along
 * a rachis or in a fan. drawSimpleLeaf draws the divided forms itself (needles, scale sprays,
 * dissected, thread and palm leaves) and sends blades to drawBlade or drawFleshyBlade. A blade's
 * outline comes from a half-width profile or a mirrored Bézier half. withMargin then resamples it
 * evenly and pushes each point along its outward normal by a tooth profile. drawBlade fills that
 * outline, shades the half below the midline and inks veins, spines or hairs.
 */
#include "demo/plates/PlateLeaves.h"

#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <functional>

namespace content::plate {
namespace {

// Hermite ease: 0 for x at or below a, 1 at or above b, with zero slope at both ends. Halfway,
// smoothstep(0, 10, 5) = 0.5. It fades teeth out near the base and tip and narrows the palmate
// sinus.
double smoothstep(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Upper edge from base to tip by a half-width profile, then the mirrored
// lower edge back to the base.
QPolygonF profileOutline(const std::function<double(double)> &halfWidth, double len, int steps = 72)
{
    QPolygonF upper;
    for (int i = 0; i <= steps; ++i) {
        const double s = double(i) / steps;
        // Negative y is the upper edge, because the painter's y grows downward. halfWidth is a
        // fraction of the length, so the outline scales with len.
        upper << QPointF(len * s, -halfWidth(s) * len);
    }
    QPolygonF outline = upper;
    // Runs from the second-last point to the second, so neither the tip nor the base is repeated.
    // With 72 steps, 73 upper points plus 71 mirrored ones make 144.
    for (int i = upper.size() - 2; i > 0; --i)
        outline << QPointF(upper.at(i).x(), -upper.at(i).y());
    return outline;
}

// A closed outline from the upper half drawn as a path, mirrored below.
QPolygonF mirroredOutline(const QPainterPath &upperHalf)
{
    // Curves are flattened to line segments here. The half path must start and end on y = 0, or
    // its mirror would not join it.
    const QPolygonF upper = upperHalf.toFillPolygon();
    QPolygonF outline;
    // Consecutive repeated points are dropped, so the outline has no zero-length edges.
    for (const QPointF &pt : upper)
        if (outline.isEmpty() || outline.last() != pt)
            outline << pt;
    // A closing copy of the first point is removed, so the mirroring below starts from the half's
    // true last point.
    if (outline.size() > 1 && outline.first() == outline.last())
        outline.removeLast();
    // As in profileOutline, the two end points on the axis are not mirrored a second time.
    for (int i = outline.size() - 2; i > 0; --i)
        outline << QPointF(outline.at(i).x(), -outline.at(i).y());
    return outline;
}

// Points at equal distances along a closed outline.
QPolygonF resample(const QPolygonF &closed, double spacing)
{
    // at[i] is the arc length from the first point to point i. The extra entry at i = size covers
    // the closing edge back to the first point.
    QVector<double> at{0};
    for (int i = 1; i <= closed.size(); ++i) {
        const QPointF d = closed.at(i % closed.size()) - closed.at(i - 1);
        at << at.last() + std::hypot(d.x(), d.y());
    }
    const double total = at.last();
    // At least 24 samples, so a small outline keeps its shape. A 10-by-10 square (perimeter 40)
    // gives 24 points at spacing 5 and 40 points at spacing 1.
    const int n = std::max(24, int(total / spacing));
    QPolygonF out;
    int seg = 0;
    for (int k = 0; k < n; ++k) {
        const double want = total * k / n;
        // seg only moves forward, because want grows with k. Its bound stops it at the last,
        // closing edge.
        while (seg + 1 < at.size() - 1 && at.at(seg + 1) < want)
            ++seg;
        const double span = at.at(seg + 1) - at.at(seg);
        // A zero-length edge yields its start point instead of dividing by zero.
        const double f = span > 0 ? (want - at.at(seg)) / span : 0;
        out << closed.at(seg) + (closed.at((seg + 1) % closed.size()) - closed.at(seg)) * f;
    }
    return out;
}

// Half-width at fraction s of the length, as a fraction of the length, zero at base and tip.
// sin(pi*s^p) peaks where s^p = 0.5, so the inner power places the widest point: s ≈ 0.37 for
// ovate (p 0.7), 0.62 for obovate (1.45), 0.74 for spatulate (2.3). Outer powers below 1 fill out
// the shoulders.
double leafHalfWidth(LeafShape shape, double s)
{
    switch (shape) {
    case LeafShape::Linear: return 0.055 * std::pow(std::sin(kPi * std::pow(s, 0.6)), 0.45);
    case LeafShape::Lanceolate: return 0.12 * std::pow(std::sin(kPi * std::pow(s, 0.72)), 0.85);
    case LeafShape::Ovate: return 0.31 * std::pow(std::sin(kPi * std::pow(s, 0.7)), 0.75);
    case LeafShape::Obovate: return 0.29 * std::pow(std::sin(kPi * std::pow(s, 1.45)), 0.7);
    case LeafShape::Spatulate: return 0.26 * std::pow(std::sin(kPi * std::pow(s, 2.3)), 0.65);
    // Two near-straight sides meet at the widest point, s = 0.42, where the half-width is 0.31.
    case LeafShape::Rhombic: return 0.31 * (s < 0.42 ? std::pow(s / 0.42, 0.9) : std::pow((1 - s) / 0.58, 1.1));
    case LeafShape::Pinnatifid: {
        const double envelope = 0.2 * std::pow(std::sin(kPi * std::pow(s, 0.9)), 0.8);
        // |sin(4.5*pi*s)| makes 4.5 humps along the leaf. At the bottom of each sinus the lobing
        // keeps 32% of the envelope.
        return envelope * (0.32 + 0.68 * std::pow(std::abs(std::sin(kPi * 4.5 * s)), 0.55));
    }
    default: return 0.25 * std::pow(std::sin(kPi * s), 0.8); // elliptic and the envelopes
    }
}

// Outlines that a width profile cannot give, built from Bézier halves or a polar curve; every
// other shape goes through leafHalfWidth.
QPolygonF shapeOutline(LeafShape shape, double len)
{
    const double L = len;
    switch (shape) {
    case LeafShape::Cordate: {
        QPainterPath half;
        half.moveTo(0, 0);
        // Control points behind the base (negative x) swing the edge back into the two basal lobes
        // of a heart.
        half.cubicTo(-0.10 * L, -0.04 * L, -0.16 * L, -0.28 * L, 0.10 * L, -0.37 * L);
        half.cubicTo(0.40 * L, -0.45 * L, 0.78 * L, -0.24 * L, L, 0);
        return mirroredOutline(half);
    }
    case LeafShape::Reniform: {
        QPainterPath half;
        half.moveTo(0.06 * L, 0);
        // The half-width reaches about 0.58 len while the blade spans only 0.74 len, so the blade
        // is wider than long.
        half.cubicTo(-0.10 * L, -0.06 * L, -0.20 * L, -0.52 * L, 0.28 * L, -0.58 * L);
        half.cubicTo(0.70 * L, -0.62 * L, 0.82 * L, -0.22 * L, 0.80 * L, 0);
        return mirroredOutline(half);
    }
    case LeafShape::Orbicular: {
        QPainterPath half;
        half.moveTo(0.04 * L, 0);
        half.cubicTo(0.0, -0.30 * L, 0.22 * L, -0.46 * L, 0.46 * L, -0.46 * L);
        half.cubicTo(0.72 * L, -0.46 * L, 0.92 * L, -0.28 * L, 0.92 * L, 0);
        return mirroredOutline(half);
    }
    case LeafShape::Fan: {
        QPainterPath half; // a wedge with a notch at the middle of its rim
        half.moveTo(0, 0);
        half.lineTo(0.55 * L, -0.42 * L);
        half.cubicTo(0.75 * L, -0.50 * L, 0.92 * L, -0.30 * L, 0.96 * L, -0.10 * L);
        // The half ends at 0.80 L on the axis, inside the rim's end at 0.96 L, so the two mirrored
        // halves meet in a notch.
        half.lineTo(0.80 * L, 0);
        return mirroredOutline(half);
    }
    case LeafShape::PalmatelyLobed: {
        // Five lobes round a centre; the sinus at the base takes the petiole.
        const QPointF centre(0.46 * L, 0);
        const double radius = 0.52 * L;
        const double lobes[] = {0.0, 0.85, -0.85, 1.7, -1.7};
        QPolygonF outline;
        // 180 samples round the full circle. Each lobe is a Gaussian bump 0.34 rad wide at its
        // angle, in radians. drawBlade's palmate veins use the same angles.
        for (int i = 0; i < 180; ++i) {
            const double phi = -kPi + 2 * kPi * i / 180.0;
            double lobe = 0;
            for (const double at : lobes)
                lobe = std::max(lobe, std::exp(-std::pow((phi - at) / 0.34, 2)));
            // the base narrows into the sinus where the petiole joins
            const double sinus = 0.62 + 0.38 * (1 - smoothstep(2.4, kPi, std::abs(phi)));
            // The radius runs from 0.52 of radius between lobes to the full radius on a lobe. At
            // phi = 0, r = 0.52 len and the tip lies at 0.98 len. Towards phi = ±pi the sinus
            // factor drops to 0.62, so the base point sits near 0.29 len.
            const double r = radius * (0.52 + 0.48 * lobe) * sinus;
            outline << centre + QPointF(r * std::cos(phi), r * std::sin(phi));
        }
        return outline;
    }
    default:
        return profileOutline([shape](double s) { return leafHalfWidth(shape, s); }, len);
    }
}

struct Margin {
    // Tooth period measured along the resampled outline.
    double spacing;   // between teeth, in pixels
    // Before withMargin caps it to the blade's width.
    double amplitude; // of a tooth
};

// Spacing and height grow with the leaf but keep a floor for small leaves. Toothed at len 110
// gives spacing 10 and amplitude 4.95; at len 20 it gets the floors, 3.2 and 1.1. Margins not
// listed get zero spacing, which withMargin reads as no teeth.
Margin marginOf(LeafMargin margin, double len)
{
    switch (margin) {
    case LeafMargin::Toothed: return {std::max(3.2, len / 11), std::max(1.1, len * 0.045)};
    case LeafMargin::Serrate: return {std::max(2.6, len / 14), std::max(1.0, len * 0.038)};
    case LeafMargin::Crenate: return {std::max(3.2, len / 10), std::max(1.0, len * 0.035)};
    case LeafMargin::Lobed: return {std::max(6.0, len / 4.2), std::max(2.0, len * 0.10)};
    case LeafMargin::Spiny: return {std::max(4.0, len / 7), std::max(1.2, len * 0.05)};
    default: return {0, 0};
    }
}

// Tooth profile over one period, 0..1: 1 at the tooth's point.
double toothProfile(LeafMargin margin, double phase, bool towardsTip)
{
    // phase is the position within one tooth period, from 0 up to but not including 1.
    switch (margin) {
    // A sawtooth. towardsTip flips its slope, so the teeth lean to the tip on both the upper edge
    // and the mirrored lower edge.
    case LeafMargin::Serrate: return towardsTip ? phase : 1 - phase; // teeth lean towards the tip
    case LeafMargin::Crenate: return std::sqrt(std::sin(kPi * phase));
    // Lobed dips below zero, to -0.55 at each period's ends, so sinuses cut into the blade while
    // the lobes stand out.
    case LeafMargin::Lobed: return std::pow(std::sin(kPi * phase), 0.6) - 0.55;
    // Nonzero only for phase between 0.3 and 0.7: a narrow spike with flat margin between spikes.
    case LeafMargin::Spiny: return std::max(0.0, 1 - std::abs(2 * phase - 1) * 2.5); // a point, not a lobe
    // Toothed and any other margin: a symmetric triangle peaking at phase 0.5.
    default: return 1 - std::abs(2 * phase - 1);
    }
}

// Pushes each point of an evenly resampled outline along its outward normal by tooth profile ×
// amplitude × taper. When toothTips is given, it also appends one displaced point per tooth
// period.
QPolygonF withMargin(const QPolygonF &outline, LeafMargin margin, double len, QPolygonF *toothTips)
{
    Margin m = marginOf(margin, len);
    // Margins without a Margin entry return the outline unchanged and add no tips.
    if (m.spacing <= 0)
        return outline;
    if (margin != LeafMargin::Lobed) {
        // teeth stay small beside the blade's width, or a narrow leaf
        // would read as lobed
        double half = 0;
        for (const QPointF &pt : outline)
            half = std::max(half, std::abs(pt.y()));
        // Example: a linear blade of len 100 is at most 5.5 px half-wide, so Toothed's 4.5 px
        // teeth are cut to 1.65.
        m.amplitude = std::min(m.amplitude, half * 0.3);
    }
    // The sample spacing is at most a sixth of a tooth and at most 1.5 px, so each tooth gets at
    // least six points.
    const QPolygonF pts = resample(outline, std::min(m.spacing / 6, 1.5));
    QPointF centroid;
    for (const QPointF &pt : pts)
        centroid += pt;
    // The centroid orients the normals: any normal that points towards it is flipped to point
    // away.
    centroid /= pts.size();
    QPolygonF out;
    double run = 0;
    for (int i = 0; i < pts.size(); ++i) {
        const QPointF prev = pts.at((i + pts.size() - 1) % pts.size());
        const QPointF next = pts.at((i + 1) % pts.size());
        const QPointF tangent = next - prev;
        const double tl = std::hypot(tangent.x(), tangent.y());
        if (i > 0) {
            const QPointF d = pts.at(i) - prev;
            run += std::hypot(d.x(), d.y());
        }
        // The tangent spans both neighbours and wraps round the closed outline. A zero tangent
        // gives a zero normal, so that point is not moved.
        QPointF normal = tl > 0 ? QPointF(-tangent.y() / tl, tangent.x() / tl) : QPointF();
        if (QPointF::dotProduct(normal, pts.at(i) - centroid) < 0)
            normal = -normal;
        // no teeth on the petiole's sinus nor on the very tip
        const QPointF p = pts.at(i);
        const double fromBase = std::hypot(p.x(), p.y());
        const double fromTip = std::hypot(p.x() - len, p.y());
        // taper is 0 within 0.04 len of the base and at the tip. It is 1 beyond 0.16 len from the
        // base and 0.10 len from the tip, easing smoothly between.
        const double taper = smoothstep(0.04 * len, 0.16 * len, fromBase) * smoothstep(0.0, 0.10 * len, fromTip);
        // run is the arc length from the outline's first sample, so the tooth periods count from
        // there.
        const double phase = std::fmod(run / m.spacing, 1.0);
        const bool towardsTip = tangent.x() > 0;
        const double f = toothProfile(margin, phase, towardsTip);
        out << p + normal * (m.amplitude * f * taper);
    }
    if (toothTips) {
        double walked = 0;
        // A tip is recorded every spacing, starting half a spacing in, at the first sample whose
        // walked length reaches each mark. Points within 0.15 len of the base or 0.08 len of the
        // tip are skipped.
        double nextTip = m.spacing * 0.5;
        for (int i = 1; i < out.size(); ++i) {
            const QPointF d = pts.at(i) - pts.at(i - 1);
            walked += std::hypot(d.x(), d.y());
            if (walked >= nextTip) {
                const QPointF p = pts.at(i);
                if (std::hypot(p.x(), p.y()) > 0.15 * len && std::hypot(p.x() - len, p.y()) > 0.08 * len)
                    *toothTips << out.at(i);
                nextTip += m.spacing;
            }
        }
    }
    return out;
}

QPainterPath closedPath(const QPolygonF &outline)
{
    QPainterPath path;
    path.addPolygon(outline);
    path.closeSubpath();
    return path;
}

double inkWidth(double len)
{
    // Outline width in pixels. len 45 gives 0.5; above 85.5 px it hits the cap of 0.95, below 40.5
    // px the floor of 0.45.
    return std::clamp(len / 90.0, 0.45, 0.95);
}

// A filled blade with its shaded half, midrib, side veins and the marks of
// its margin. Base at the origin, tip at (len, 0).
void drawBlade(QPainter &p, const Look &look, LeafShape shape, LeafMargin margin, double len, double bend = 0)
{
    QPolygonF tips;
    QPolygonF outline = withMargin(shapeOutline(shape, len), margin, len, &tips);
    // Parabolic droop: y grows by bend·x²/len, 0 at the base and bend·len at the tip. With bend
    // 0.22 and len 60, the tip sinks 13.2 px.
    auto bent = [bend, len](QPointF pt) { return QPointF(pt.x(), pt.y() + bend * pt.x() * pt.x() / len); };
    if (bend != 0) {
        for (QPointF &pt : outline)
            pt = bent(pt);
        for (QPointF &pt : tips)
            pt = bent(pt);
    }
    const QPainterPath path = closedPath(outline);
    const double w = inkWidth(len);
    p.setPen(QPen(look.leafInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(look.leaf);
    p.drawPath(path);

    // the far half in shadow, as the light falls from above
    p.save();
    // The region below the bent midline, large enough to hold the whole blade. Intersected with
    // the blade, it gives the half that takes the shade.
    QPainterPath lower;
    lower.moveTo(-len, 0);
    for (int i = 0; i <= 20; ++i)
        lower.lineTo(bent(QPointF(len * 2.2 * i / 20 - len, 0)));
    lower.lineTo(1.2 * len, 2 * len);
    lower.lineTo(-len, 2 * len);
    lower.closeSubpath();
    p.setClipPath(path.intersected(lower));
    // Alpha 110 lets the leaf colour show through the shade. The clip keeps the oversized
    // rectangle inside that half.
    p.fillRect(QRectF(-len, -len, 3 * len, 3 * len), QColor(look.leafShade.red(), look.leafShade.green(), look.leafShade.blue(), 110));
    p.restore();

    // Below 9 px a blade gets only its fill and outline.
    if (len < 9)
        return;
    p.setPen(QPen(look.leafInk, w * 0.7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const bool palmateVeins = shape == LeafShape::PalmatelyLobed || shape == LeafShape::Reniform
        || shape == LeafShape::Orbicular || shape == LeafShape::Fan;
    if (shape == LeafShape::Fan) {
        // Twelve straight rays from the base, every 6 degrees from -34 to 32, each 0.86 len long.
        for (int a = -34; a <= 34; a += 6)
            p.drawLine(QPointF(0, 0), QPointF(0.86 * len * std::cos(a * kPi / 180), 0.86 * len * std::sin(a * kPi / 180)));
    } else if (palmateVeins) {
        // A short stalk to a hub on the midline, then five veins at the lobe angles. The outer
        // veins shorten with angle, to about 80% at ±1.7 rad.
        const QPointF hub(shape == LeafShape::PalmatelyLobed ? 0.18 * len : 0.08 * len, 0);
        p.drawLine(QPointF(0, 0), hub);
        for (const double a : {0.0, 0.85, -0.85, 1.7, -1.7})
            p.drawLine(hub, hub + QPointF(0.62 * len * std::cos(a), 0.62 * len * std::sin(a)) * (1 - 0.12 * std::abs(a)));
    } else {
        QPainterPath midrib;
        midrib.moveTo(0, 0);
        for (int i = 1; i <= 12; ++i)
            midrib.lineTo(bent(QPointF(0.94 * len * i / 12, 0)));
        p.drawPath(midrib);
        if (shape != LeafShape::Linear && len > 18) {
            // One pair of side veins per 14 px, from 3 to 7 pairs, based between 0.1 and 0.88 of
            // the length. Each reaches three quarters of the profile's half-width there; Cordate
            // borrows the Ovate profile for this reach.
            const int pairs = std::clamp(int(len / 14), 3, 7);
            for (int i = 1; i <= pairs; ++i) {
                const double s = 0.1 + 0.78 * i / (pairs + 1);
                const double reach = leafHalfWidth(shape == LeafShape::Cordate ? LeafShape::Ovate : shape, s) * len * 0.75;
                for (int side : {-1, 1})
                    p.drawLine(bent(QPointF(len * s, 0)), bent(QPointF(len * s + reach * 0.8, side * reach)));
            }
        }
    }
    if (margin == LeafMargin::Spiny) {
        p.setPen(QPen(QColor(200, 184, 120), w * 0.9, Qt::SolidLine, Qt::RoundCap));
        for (const QPointF &t : tips) {
            // Spines point away from a spot at 0.45 len on the midline, so they fan outward. Each
            // is at least 2 px long.
            const QPointF out = t - QPointF(len * 0.45, 0);
            const double d = std::hypot(out.x(), out.y());
            if (d > 0)
                p.drawLine(t, t + out / d * std::max(2.0, len * 0.06));
        }
    } else if (margin == LeafMargin::Ciliate) {
        // glandular hairs round the blade, as on the sundew
        const QPolygonF rim = resample(outline, std::max(2.0, len / 16));
        // This outline has no teeth, because marginOf gives Ciliate no spacing. Hairs stand every
        // len/16 px, at least 2 px apart.
        for (const QPointF &t : rim) {
            const QPointF out = t - QPointF(len * 0.45, 0);
            const double d = std::hypot(out.x(), out.y());
            if (d <= 0)
                continue;
            const QPointF end = t + out / d * std::max(2.5, len * 0.12);
            // The pen and brush are reset for each hair, because the stalk is stroked and the
            // gland is filled.
            p.setPen(QPen(look.leafInk, w * 0.6));
            p.drawLine(t, end);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(190, 50, 50));
            p.drawEllipse(end, std::max(0.8, len * 0.018), std::max(0.8, len * 0.018));
        }
    }
}

// A thick, fleshy leaf (aloe): no veins show; its lower edge shows the
// thickness, the light runs along its rounded back, and a spiny margin
// carries small, hard teeth pointing to the tip.
void drawFleshyBlade(QPainter &p, const Look &look, LeafShape shape, LeafMargin margin, double len)
{
    // This outline never goes through withMargin. Any teeth are separate triangles drawn beneath
    // it.
    const QPolygonF outline = shapeOutline(shape, len);
    const QPainterPath path = closedPath(outline);
    const double thick = std::max(1.5, len * 0.035);
    const double w = inkWidth(len);
    // The teeth are drawn before the blade, so the body covers their bases. Teeth outside 0.12 to
    // 0.9 of the length are skipped.
    if (margin == LeafMargin::Spiny || margin == LeafMargin::Toothed) {
        const QPolygonF rim = resample(outline, std::max(3.0, len / 13));
        p.setPen(QPen(look.leafInk, w * 0.7));
        p.setBrush(QColor(222, 204, 150));
        for (int i = 0; i < rim.size(); ++i) {
            const QPointF at = rim.at(i);
            if (at.x() < len * 0.12 || at.x() > len * 0.9)
                continue;
            const double out = at.y() < 0 ? -1 : 1;
            const double t = std::max(1.2, len * 0.022);
            QPolygonF tooth;
            // The apex lies forward and outward of the base, so each tooth points towards the tip.
            // out sends it up on the upper edge and down on the lower.
            tooth << at + QPointF(-t * 0.6, 0) << at + QPointF(t * 0.7, out * t * 0.9) << at + QPointF(t * 0.6, 0);
            p.drawPolygon(tooth);
        }
    }
    p.setPen(QPen(look.leafInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(look.leafShade);
    p.drawPath(path);
    p.save();
    p.setClipPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(look.leaf);
    // The body is first filled entirely in shade. The same shape, shifted up by thick and clipped
    // to itself, is then filled in leaf colour. This leaves a shaded band thick pixels high along
    // the lower edge; len 60 gives 2.1 px.
    p.drawPath(path.translated(0, -thick));
    QPolygonF back; // the light along the rounded back
    for (int i = 1; i < 20; ++i) {
        const double s = i / 20.0;
        // The highlight band spans s from 0.05 to 0.95 around the shifted midline: a quarter of
        // the half-width above it and a tenth below.
        back << QPointF(len * s, -thick - leafHalfWidth(shape, s) * len * 0.25);
    }
    for (int i = 19; i > 0; --i) {
        const double s = i / 20.0;
        back << QPointF(len * s, -thick + leafHalfWidth(shape, s) * len * 0.1);
    }
    p.setBrush(QColor(255, 255, 240, 60));
    p.drawPolygon(back);
    p.restore();
    // The outline is drawn last, with no brush, so none of the fills cover it.
    p.setPen(QPen(look.leafInk, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawNeedle(QPainter &p, const Look &look, double len)
{
    // A needle is a single stroke in the shade colour, len/22 px wide, clamped to 0.9..2.
    p.setPen(QPen(look.leafShade, std::clamp(len / 22, 0.9, 2.0), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(len, 0));
}

// A spray of twigs clad in overlapping scales (cypress, juniper shoots).
void drawScaleSpray(QPainter &p, const Look &look, double len)
{
    const double w = std::max(1.6, len * 0.07);
    auto twig = [&](QPointF a, QPointF b) {
        p.setPen(QPen(look.leaf, w, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(QPen(look.leafInk, 0.5));
        const QPointF d = b - a;
        const double l = std::hypot(d.x(), d.y());
        const QPointF u = d / l, n(-u.y(), u.x());
        // Short ticks every 1.1 w run from one side in towards the axis and forward, and read as
        // overlapping scales.
        for (double s = w; s < l; s += w * 1.1)
            p.drawLine(a + u * s + n * (w * 0.5), a + u * (s + w * 0.6));
    };
    const QPointF tip(len, 0);
    twig(QPointF(0, 0), tip);
    for (int i = 1; i <= 3; ++i) {
        // Three pairs of side twigs at 0.42, 0.64 and 0.86 len, 0.4, 0.3 and 0.2 len long, at 45
        // degrees to either side.
        const QPointF at(len * (0.2 + 0.22 * i), 0);
        const double l = len * (0.5 - 0.1 * i);
        twig(at, at + QPointF(l * 0.7, -l * 0.7));
        twig(at, at + QPointF(l * 0.7, l * 0.7));
    }
}

// Narrow segments along a midrib, cut to it: yarrow, wormwood, chamomile.
void drawPinnatisect(QPainter &p, const Look &look, double len, LeafMargin margin)
{
    const double w = inkWidth(len);
    p.setPen(QPen(look.leafInk, w, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(len, 0));
    // One pair per 8 px, from 4 to 12 pairs, spread over 0.08 to 0.94 of the rachis. Segment
    // length follows a sine envelope, longest near the middle, with a 3 px floor. An Unknown
    // margin is drawn as Entire.
    const int pairs = std::clamp(int(len / 8), 4, 12);
    for (int i = 1; i <= pairs; ++i) {
        const double s = 0.08 + 0.86 * i / (pairs + 1.0);
        const double l = len * 0.26 * std::pow(std::sin(kPi * std::min(1.0, s * 1.05)), 0.6);
        for (int side : {-1, 1}) {
            p.save();
            p.translate(len * s, 0);
            p.rotate(side * 52.0);
            drawBlade(p, look, LeafShape::Lanceolate, margin == LeafMargin::Unknown ? LeafMargin::Entire : margin, std::max(l, 3.0));
            p.restore();
        }
    }
    p.save();
    p.translate(len * 0.94, 0);
    // A short terminal segment continues the rachis past its end.
    drawBlade(p, look, LeafShape::Lanceolate, LeafMargin::Entire, len * 0.14);
    p.restore();
}

// Threads branching twice, as fennel and dill carry them.
void drawThreads(QPainter &p, const Look &look, double len)
{
    QPen pen(look.leafShade, std::clamp(len / 110, 0.6, 1.0), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // std::function lets the lambda call itself. The depth-2 thread carries 4 pairs of depth-1
    // threads at ±40 degrees, and each of those carries 3 pairs of depth-0 threads at ±32: 1 + 8 +
    // 48 = 57 strokes. Branch points sit at i/(n + 0.6) of the parent, so none falls at its end.
    std::function<void(QPointF, double, double, int)> branch = [&](QPointF from, double angle, double l, int depth) {
        const QPointF to = from + direction(angle) * l;
        p.drawLine(from, to);
        if (depth == 0)
            return;
        const int n = depth == 2 ? 4 : 3;
        for (int i = 1; i <= n; ++i) {
            const QPointF at = from + (to - from) * (double(i) / (n + 0.6));
            for (int side : {-1, 1})
                branch(at, angle + side * (depth == 2 ? 40 : 32), l * (depth == 2 ? 0.42 : 0.5) * (1 - 0.12 * i), depth - 1);
        }
    };
    branch(QPointF(0, 0), 0, len, 2);
}

// Narrow segments forking from a few points: poppy of California.
void drawLaciniate(QPainter &p, const Look &look, double len)
{
    p.setPen(QPen(look.leafInk, inkWidth(len) * 0.8));
    p.drawLine(QPointF(0, 0), QPointF(len * 0.35, 0));
    // Five forks 26 degrees apart, from -52 to 52, each with three linear segments spread ±22
    // degrees: fifteen segments in all.
    for (int a = -2; a <= 2; ++a) {
        const QPointF fork = QPointF(len * 0.35, 0) + direction(a * 26.0) * (len * 0.3);
        p.setPen(QPen(look.leafInk, inkWidth(len) * 0.7));
        p.drawLine(QPointF(len * 0.35, 0), fork);
        for (int b = -1; b <= 1; ++b) {
            p.save();
            p.translate(fork);
            p.rotate(a * 26.0 + b * 22.0);
            drawBlade(p, look, LeafShape::Linear, LeafMargin::Entire, len * 0.38);
            p.restore();
        }
    }
}

// A fan of narrow segments from the petiole's end: the palm's leaf.
void drawPalmatisect(QPainter &p, const Look &look, double len)
{
    p.setPen(QPen(look.leafInk, inkWidth(len)));
    p.drawLine(QPointF(0, 0), QPointF(len * 0.38, 0));
    const int segments = 15;
    for (int i = 0; i < segments; ++i) {
        // Fifteen segments over -78 to 78 degrees, about 11.1 apart. They shorten from 0.62 len in
        // the middle to 0.5 len at the ends, and bend by a/260 (up to 0.3), curving away from the
        // centre line.
        const double a = -78 + 156.0 * i / (segments - 1);
        p.save();
        p.translate(len * 0.38, 0);
        p.rotate(a);
        drawBlade(p, look, LeafShape::Linear, LeafMargin::Entire, len * (0.62 - 0.12 * std::abs(a) / 78), a / 260.0);
        p.restore();
    }
}

// A simple leaf of the plant's shape and margin along +x.
void drawSimpleLeaf(QPainter &p, const Look &look, LeafShape shape, LeafMargin margin, double len)
{
    // The divided forms draw their own structure and return before the succulent check, so only
    // blades are drawn fleshy.
    switch (shape) {
    case LeafShape::Needle: drawNeedle(p, look, len); return;
    case LeafShape::Scale: drawScaleSpray(p, look, len); return;
    case LeafShape::Pinnatisect: drawPinnatisect(p, look, len, margin); return;
    case LeafShape::Filiform: drawThreads(p, look, len); return;
    case LeafShape::Laciniate: drawLaciniate(p, look, len); return;
    case LeafShape::PalmatelyDivided: drawPalmatisect(p, look, len); return;
    default: break;
    }
    if (look.traits.succulent) {
        drawFleshyBlade(p, look, shape, margin, len);
        return;
    }
    // long-stalked blades get a petiole, narrow and tapering ones none
    double petiole = 0.08;
    if (shape == LeafShape::Linear || shape == LeafShape::Spatulate || shape == LeafShape::Lanceolate)
        petiole = 0.0;
    else if (shape == LeafShape::Cordate || shape == LeafShape::Reniform || shape == LeafShape::Orbicular
             || shape == LeafShape::PalmatelyLobed || shape == LeafShape::Fan)
        petiole = 0.28;
    if (petiole > 0) {
        p.setPen(QPen(look.leafInk, inkWidth(len) * 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 0), QPointF(len * petiole, 0));
    }
    p.save();
    p.translate(len * petiole, 0);
    // long grass-like blades arch under their weight
    const double bend = shape == LeafShape::Linear && len > 45 ? 0.22 : 0.0;
    drawBlade(p, look, shape, margin, len * (1 - petiole), bend);
    p.restore();
}

// A leaf of unknown shape is drawn elliptic.
LeafShape leafletShape(const Look &look)
{
    const LeafShape s = look.traits.leafShape;
    return s == LeafShape::Unknown ? LeafShape::Elliptic : s;
}

void drawCompound(QPainter &p, const Look &look, double len)
{
    // Leaflets take the plant's own shape and margin and are drawn through drawSimpleLeaf, each in
    // its own rotated frame.
    const LeafShape shape = leafletShape(look);
    const LeafMargin margin = look.traits.leafMargin;
    const double w = inkWidth(len);
    p.setPen(QPen(look.leafInk, w * 1.1, Qt::SolidLine, Qt::RoundCap));
    switch (look.traits.leaves) {
    case LeafComposition::Pinnate: {
        // A pinnate leaf of threads is drawn as a single thread leaf, not as leaflets.
        if (shape == LeafShape::Filiform) {
            drawThreads(p, look, len);
            return;
        }
        p.drawLine(QPointF(0, 0), QPointF(len * 0.9, 0));
        // Pairs come from len/22 rounded, clamped to 2..6, spread from 0.22 to 0.82 of the length,
        // with leaflets shrinking towards the tip. len 66 gives 3 pairs at 0.22, 0.52 and 0.82,
        // with leaflets of about 19.9, 18.7 and 17.5 px, plus a 17.8 px terminal one.
        const int pairs = std::clamp(int(std::lround(len / 22)), 2, 6);
        const double leaflet = len * (shape == LeafShape::Linear ? 0.34 : 0.3);
        for (int i = 0; i < pairs; ++i) {
            const double s = 0.22 + 0.6 * i / std::max(1, pairs - 1);
            for (int side : {-1, 1}) {
                p.save();
                p.translate(len * s, 0);
                p.rotate(side * 58.0);
                drawSimpleLeaf(p, look, shape, margin, leaflet * (1.05 - 0.2 * s));
                p.restore();
            }
        }
        p.save();
        p.translate(len * 0.9, 0);
        drawSimpleLeaf(p, look, shape, margin, leaflet * 0.9);
        p.restore();
        return;
    }
    case LeafComposition::Palmate:
    case LeafComposition::Ternate: {
        const bool palmate = look.traits.leaves == LeafComposition::Palmate;
        const double petiole = len * 0.36;
        p.drawLine(QPointF(0, 0), QPointF(petiole, 0));
        const int n = palmate ? 5 : 3;
        for (int i = 0; i < n; ++i) {
            // k centres the leaflets on the axis: -2..2 for five, -1..1 for three. Each step
            // outward turns 34 or 48 degrees and shortens the leaflet by 13%.
            const double k = i - (n - 1) / 2.0;
            p.save();
            p.translate(petiole, 0);
            p.rotate(k * (palmate ? 34.0 : 48.0));
            drawSimpleLeaf(p, look, shape, margin, len * (palmate ? 0.64 : 0.56) * (1 - 0.13 * std::abs(k)));
            p.restore();
        }
        return;
    }
    // Other compositions draw nothing here; drawLeaf calls this only for the three compound kinds.
    default:
        return;
    }
}

} // namespace

// Saves the painter, moves its origin to at and turns +x towards degrees, so every helper above
// draws in the leaf's own frame. The restore undoes their pen, brush and clip changes for the
// caller.
void drawLeaf(QPainter &p, const Look &look, const QPointF &at, double degrees, double len)
{
    p.save();
    p.translate(at);
    p.rotate(degrees);
    const LeafComposition c = look.traits.leaves;
    if (c == LeafComposition::Pinnate || c == LeafComposition::Palmate || c == LeafComposition::Ternate)
        drawCompound(p, look, len);
    else
        drawSimpleLeaf(p, look, look.traits.leafShape == LeafShape::Unknown ? LeafShape::Elliptic : look.traits.leafShape,
                       look.traits.leafMargin, len);
    p.restore();
}

} // namespace content::plate
