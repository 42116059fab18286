/*
 * Draws the round detail panels showing the parts the herbalist uses, each a cream disc with the
 * part drawn inside, clipped to the rim, framed by two rings and captioned below. drawDetailPanels
 * places the first two parts in the top corners; drawPanel fills, clips and frames; drawPart picks
 * a drawing from the part and from the Look's traits (root kind, leaf shape, succulence,
 * inflorescence, fruit, growth form). Every drawing works in offsets from the panel centre c,
 * sized for a radius of about 46 px, and anything outside is cut by the clip. The Dice is the one
 * the main plant drawing used, consumed here in panel order.
 */
#include "demo/plates/PlateDetail.h"

#include "demo/plates/PlateFlowers.h"
#include "demo/plates/PlateFruits.h"
#include "demo/plates/PlateHabits.h"
#include "demo/plates/PlateLeaves.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>

#include <cmath>

namespace content::plate {
namespace {

// Radius of the disc in pixels; the part drawings are laid out in offsets of roughly ±46 from the
// centre, and the clip sits one pixel inside so the frame covers the cut edge.
constexpr double kPanelRadius = 46;

void drawTaproot(QPainter &p, const Look &look, const QPointF &c)
{
    // leaf stalks cut off above the crown of the root
    p.setPen(QPen(look.stem, 2.0, Qt::SolidLine, Qt::RoundCap));
    // Three leaf-stalk stubs fan out above the crown at y − 30 to y − 44.
    for (int k = -1; k <= 1; ++k)
        p.drawLine(c + QPointF(k * 3, -30), c + QPointF(k * 9, -44));
    // A spindle from the crown at y − 30 to a point at y + 44, built from two mirrored cubics.
    QPainterPath root;
    root.moveTo(c + QPointF(-9, -30));
    root.cubicTo(c + QPointF(-10, -6), c + QPointF(-4, 20), c + QPointF(3, 44));
    root.cubicTo(c + QPointF(4, 20), c + QPointF(10, -6), c + QPointF(9, -30));
    root.closeSubpath();
    p.setPen(QPen(kInk, 0.9));
    p.setBrush(QColor(214, 186, 138));
    p.drawPath(root);
    p.setPen(QPen(kInk, 0.6));
    // Rings run from y − 22 to y + 23 in steps of 9 while their half-width narrows from 8.5 to 2.5
    // by 1.2 per ring, following the taper; the rootlets alternate sides with i % 2.
    for (int i = 0; i < 6; ++i) { // rings and side rootlets
        const double y = -22 + i * 9.0;
        const double half = 8.5 - i * 1.2;
        p.drawLine(c + QPointF(-half * 0.8, y), c + QPointF(half * 0.5, y + 1.5));
        const int side = i % 2 ? 1 : -1;
        p.drawLine(c + QPointF(side * half, y + 2), c + QPointF(side * (half + 14), y + 10));
    }
}

void drawRhizome(QPainter &p, const Look &look, const QPointF &c)
{
    p.setPen(QPen(kInk, 0.6));
    // Roots go in before the segments so the segments cover their upper ends.
    for (int i = 0; i < 9; ++i) // roots from the underside
        p.drawLine(c + QPointF(-32 + i * 8, 6), c + QPointF(-36 + i * 8 + (i % 3) * 3, 26 + (i % 2) * 8));
    p.setPen(QPen(kInk, 0.9));
    p.setBrush(QColor(196, 160, 110));
    // Four overlapping segments, each 18 px right and 2 px higher than the last, flattened on
    // alternate ones.
    for (int i = 0; i < 4; ++i) {
        const QPointF at = c + QPointF(-27 + i * 18, -i * 2.0);
        p.drawEllipse(at, 13, 9 - (i % 2) * 1.5);
        p.drawLine(at + QPointF(8, -6), at + QPointF(8, 6)); // the scars of old leaves
    }
    p.setPen(QPen(look.leafInk, 0.8));
    p.setBrush(look.leaf);
    p.drawEllipse(c + QPointF(28, -16), 4, 9); // the bud of next year's shoot
}

void drawBulb(QPainter &p, const QPointF &c)
{
    p.setPen(QPen(kInk, 0.6));
    for (int i = -4; i <= 4; ++i)
        p.drawLine(c + QPointF(i * 4, 26), c + QPointF(i * 6, 38));
    QPainterPath bulb;
    bulb.moveTo(c + QPointF(-3, -36));
    bulb.cubicTo(c + QPointF(-6, -18), c + QPointF(-34, -8), c + QPointF(-30, 12));
    bulb.cubicTo(c + QPointF(-26, 28), c + QPointF(26, 28), c + QPointF(30, 12));
    bulb.cubicTo(c + QPointF(34, -8), c + QPointF(6, -18), c + QPointF(3, -36));
    bulb.closeSubpath();
    p.setPen(QPen(kInk, 0.9));
    p.setBrush(QColor(246, 240, 224));
    p.drawPath(bulb);
    p.setPen(QPen(kInk, 0.5));
    // drawArc takes angles in sixteenths of a degree: each clove line starts at 30° and spans
    // 120°.
    for (const double x : {-16.0, -6.0, 6.0, 16.0}) // the cloves under the skin
        p.drawArc(QRectF(c.x() + x - 10, c.y() - 18, 20, 44), 30 * 16, 120 * 16);
}

// Pieces of the cut, dried root as the herbalist keeps it: they say
// nothing of the root's form the sheet does not state.
void drawRootPieces(QPainter &p, const QPointF &c)
{
    const QColor root(214, 186, 138);
    // Each piece has a position, a rotation in degrees, a length and a width, and is drawn in its
    // own frame after translate and rotate; save and restore keep one piece's transform from
    // reaching the next.
    const struct {
        QPointF at;
        double degrees, length, width;
    } pieces[] = {{{-8, -18}, -24, 62, 12}, {{6, 6}, 12, 56, 9}, {{-6, 28}, -6, 48, 11}};
    for (const auto &piece : pieces) {
        p.save();
        p.translate(c + piece.at);
        p.rotate(piece.degrees);
        // Half sizes, so the rectangle is centred on the translated origin and the cut face sits
        // at its right end, x = l.
        const double l = piece.length / 2, w = piece.width / 2;
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(root);
        p.drawRect(QRectF(-l, -w, 2 * l, 2 * w));
        p.setPen(QPen(root.darker(150), 0.5));
        for (const double y : {-0.45, 0.1, 0.55}) // the furrows along the bark
            p.drawLine(QPointF(-l + 3, y * w), QPointF(l - 4, y * w + 0.6));
        p.setPen(QPen(kInk, 0.7));
        p.setBrush(root.lighter(112));
        p.drawEllipse(QPointF(l, 0), w * 0.45, w); // the cut face, with its rings
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(l, 0), w * 0.22, w * 0.5);
        p.restore();
    }
}

// A short crown with a tuft of long roots of equal thickness.
void drawFibrousRoots(QPainter &p, const Look &look, const QPointF &c)
{
    p.setPen(QPen(look.stem, 2.0, Qt::SolidLine, Qt::RoundCap));
    for (int k = -1; k <= 1; ++k)
        p.drawLine(c + QPointF(k * 3, -30), c + QPointF(k * 8, -44));
    p.setPen(QPen(kInk, 0.9));
    p.setBrush(QColor(196, 160, 110));
    p.drawRoundedRect(QRectF(c.x() - 10, c.y() - 32, 20, 10), 4, 4);
    p.setBrush(Qt::NoBrush);
    // Fifteen roots spread evenly over 16 px (x from −8 to 8 in steps of 16/14). sway grows from
    // −18.2 at the first root to 18.2 at the last, zero at the middle one (i = 7), so the tuft
    // fans out; widths and end depths vary with i % 3 and i % 4 instead of the dice.
    for (int i = 0; i < 15; ++i) {
        const double x = -8 + i * 16.0 / 14;
        QPainterPath root;
        root.moveTo(c + QPointF(x, -23));
        const double sway = (i - 7) * 2.6;
        root.cubicTo(c + QPointF(x + sway * 0.4, -4), c + QPointF(x + sway * 1.2 - (i % 3) * 3, 18),
                     c + QPointF(x + sway * 1.6, 40 - (i % 4) * 5));
        p.setPen(QPen(QColor(150, 116, 76), 1.4 - (i % 3) * 0.3, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(root);
    }
}

void drawTubers(QPainter &p, const QPointF &c)
{
    p.setPen(QPen(kInk, 0.6));
    p.drawLine(c + QPointF(-30, -22), c + QPointF(28, -14)); // the root that bears them
    // Three tubers, each smaller than the last by 2 px across and 1 px high.
    const QPointF at[] = {{-18, -4}, {14, 8}, {-4, 28}};
    for (int i = 0; i < 3; ++i) {
        const QPointF t = c + at[i];
        p.setPen(QPen(kInk, 0.6));
        // Each tuber's stalk meets the bearing root at i + 1 quarters of its length; for i = 0
        // that is (−30 + 14.5, −22 + 2) = (−15.5, −20) from the centre.
        p.drawLine(t + QPointF(0, -10), c + QPointF(-30 + 58 * (i + 1) / 4.0, -22 + 8 * (i + 1) / 4.0));
        p.setPen(QPen(kInk, 0.9));
        p.setBrush(QColor(196, 156, 104));
        p.drawEllipse(t, 15 - i * 2, 11 - i);
        p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
        for (int e = 0; e < 3; ++e)
            p.drawPoint(t + QPointF(-6 + e * 6, e % 2 ? -3 : 2));
    }
}

// A fleshy leaf, and beside it the leaf cut across: a green rind round
// the clear gel that fills it.
void drawFleshyLeafAndSection(QPainter &p, const Look &look, const QPointF &c)
{
    // A whole leaf from the shared leaf drawing, tilted −58° and 84 px long, starting low on the
    // left; the section sits to its right.
    drawLeaf(p, look, c + QPointF(-36, 34), -58, 84);
    const QPointF s = c + QPointF(20, 22);
    QPainterPath section; // flat to slightly hollow above, rounded below
    section.moveTo(s + QPointF(-17, -4));
    section.quadTo(s + QPointF(0, 0), s + QPointF(17, -4));
    section.cubicTo(s + QPointF(14, 10), s + QPointF(-14, 10), s + QPointF(-17, -4));
    p.setPen(QPen(look.leafInk, 0.9));
    p.setBrush(look.leafShade);
    p.drawPath(section);
    // The gel is inset about 4 px from the rind and drawn after it without a pen, so it reads as
    // the filling rather than a second outline.
    QPainterPath gel;
    gel.moveTo(s + QPointF(-13, -2.5));
    gel.quadTo(s + QPointF(0, 1.5), s + QPointF(13, -2.5));
    gel.cubicTo(s + QPointF(10, 7), s + QPointF(-10, 7), s + QPointF(-13, -2.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 238, 212));
    p.drawPath(gel);
}

void drawBark(QPainter &p, const Look &look, const QPointF &c)
{
    // two quills of dried bark, rolled as it dries
    for (int k = 0; k < 2; ++k) {
        p.save();
        p.translate(c + QPointF(-4 + k * 10, -10 + k * 22));
        p.rotate(-28 + k * 8);
        // lighter(125) gives a colour 25% brighter than the plant's wood, so the quills stay
        // distinct from any dark wood outline.
        const QColor bark = look.wood.lighter(125);
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(bark);
        p.drawRect(QRectF(-40, -8, 76, 16));
        p.setPen(QPen(bark.darker(150), 0.6));
        // Short bark marks stagger in three rows by i % 3.
        for (int i = 0; i < 9; ++i)
            p.drawLine(QPointF(-36 + i * 8, -6 + (i % 3) * 3), QPointF(-30 + i * 8, -4 + (i % 3) * 3));
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(bark.darker(120));
        p.drawEllipse(QPointF(36, 0), 4, 8);
        p.setBrush(bark.lighter(115));
        p.drawEllipse(QPointF(36, 1), 2, 5); // the rolled end
        p.restore();
    }
}

void drawStigmas(QPainter &p, const QPointF &c)
{
    const QColor silk(214, 192, 128);
    // Twenty-six threads 0.8 px apart at the foot; their control points shift with i, so the
    // threads cross and fan towards the top. Every third thread (i % 3 == 0) is darker.
    for (int i = 0; i < 26; ++i) {
        QPainterPath thread;
        const double x = -10 + i * 0.8;
        thread.moveTo(c + QPointF(x, 40));
        thread.cubicTo(c + QPointF(x - 14 + i, 10), c + QPointF(x + 18 - i, -10), c + QPointF(x - 20 + i * 1.6, -40));
        p.setPen(QPen(i % 3 ? silk : silk.darker(130), 0.7));
        p.drawPath(thread);
    }
}

// A short shoot with its leaves, flowering or not.
void drawShoot(QPainter &p, const Look &look, Dice &dice, const QPointF &c, bool flowering)
{
    // A flowering shoot stops at y − 8, leaving the space above for a 44 px inflorescence; a leafy
    // one runs up to y − 36 and ends in a leaf.
    const QPointF foot = c + QPointF(-6, 44), tip = c + QPointF(4, flowering ? -8 : -36);
    p.setPen(QPen(look.stem, 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(foot, tip);
    const double leaf = look.traits.leafShape == LeafShape::Needle ? 20 : 30;
    // Seven tufts at 10% to 88% of the stem, each of seven needles 24° apart around upright with
    // ±6° from the dice, which is 49 draws; the early return means a needle-leaved shoot gets no
    // flowers even when flowering is true.
    if (look.traits.leafShape == LeafShape::Needle) { // tufts of needles all along the shoot
        for (int i = 0; i < 7; ++i)
            for (int n = 0; n < 7; ++n)
                drawLeaf(p, look, foot + (tip - foot) * (0.1 + 0.13 * i), -90 + (n - 3) * 24 + dice.real(-6, 6), leaf);
        return;
    }
    // Nodes at 15%, 45% and 75% of the stem with leaves shrinking by a fifth per node: 30, 24 and
    // 18 px for a 30 px leaf.
    for (int i = 0; i < 3; ++i) {
        const double s = 0.15 + 0.3 * i;
        drawLeavesAtNode(p, look, dice, foot + (tip - foot) * s, -90, i, leaf * (1.0 - 0.2 * i));
    }
    if (flowering)
        drawInflorescence(p, look, dice, tip, -88, 44);
    else
        drawLeaf(p, look, tip, -90, leaf * 0.6);
}

void drawFlowerDetail(QPainter &p, const Look &look, Dice &dice, const QPointF &c)
{
    // Each kind gets an anchor and angle that keep it inside the disc: heads, umbels and spikes
    // start below the centre and rise at −90°, catkins and cones start above it at 90° so they
    // hang, and a bracted cyme runs sideways from the upper left. Any other kind, Unknown
    // included, gets one open flower with a random turn of 0 to 72°.
    switch (look.traits.inflorescence) {
    case Inflorescence::Head: case Inflorescence::GlobularHead: case Inflorescence::LargeGlobularHead:
        drawInflorescence(p, look, dice, c + QPointF(0, 32), -90, 84);
        break;
    case Inflorescence::Umbel: case Inflorescence::CompoundUmbel: case Inflorescence::Corymb: case Inflorescence::Cyme:
        drawInflorescence(p, look, dice, c + QPointF(0, 40), -90, 96);
        break;
    case Inflorescence::BractedCyme:
        drawInflorescence(p, look, dice, c + QPointF(-30, -34), 0, 100);
        break;
    case Inflorescence::Spike: case Inflorescence::Raceme: case Inflorescence::Panicle:
    case Inflorescence::Verticillaster: case Inflorescence::TasselAndEars:
        drawInflorescence(p, look, dice, c + QPointF(0, 44), -90, 86);
        break;
    case Inflorescence::Catkin: case Inflorescence::Cone:
        drawInflorescence(p, look, dice, c + QPointF(0, -36), 90, 78);
        break;
    default:
        drawOpenFlower(p, look, c, 32, dice.real(0, 72));
        break;
    }
}

void drawPart(QPainter &p, const Look &look, Dice &dice, UsedPart part, const QPointF &c)
{
    switch (part) {
    // The Root part follows the sheet's root kind; the Rhizome and Bulb parts below draw those
    // organs whatever traits.root says.
    case UsedPart::Root: // as the plant grows it, or cut pieces when the sheet does not say
        switch (look.traits.root) {
        case RootKind::Taproot: drawTaproot(p, look, c); break;
        case RootKind::Rhizome: drawRhizome(p, look, c); break;
        case RootKind::Fibrous: drawFibrousRoots(p, look, c); break;
        case RootKind::Tuber: drawTubers(p, c); break;
        case RootKind::Bulb: drawBulb(p, c); break;
        case RootKind::Unknown: drawRootPieces(p, c); break;
        }
        break;
    case UsedPart::Rhizome: drawRhizome(p, look, c); break;
    case UsedPart::Bulb: drawBulb(p, c); break;
    case UsedPart::Bark: drawBark(p, look, c); break;
    case UsedPart::Leaf: {
        const LeafShape shape = look.traits.leafShape;
        // Two needles from one point at slightly different angles, with a small rectangle in the
        // wood colour as the sheath at their base.
        if (shape == LeafShape::Needle) { // a pair of needles from their sheath
            drawLeaf(p, look, c + QPointF(-26, 34), -52, 76);
            drawLeaf(p, look, c + QPointF(-26, 34), -40, 74);
            p.setPen(QPen(kInk, 0.8));
            p.setBrush(look.wood);
            p.drawRect(QRectF(c.x() - 29, c.y() + 30, 6, 7));
            break;
        }
        if (look.traits.succulent) {
            drawFleshyLeafAndSection(p, look, c);
            break;
        }
        // Scale leaves are drawn shorter (64 px) than other blades (86 px).
        drawLeaf(p, look, c + QPointF(-30, 30), -48, shape == LeafShape::Scale ? 64 : 86);
        break;
    }
    case UsedPart::Flower: drawFlowerDetail(p, look, dice, c); break;
    case UsedPart::FloweringTop: drawShoot(p, look, dice, c, true); break;
    case UsedPart::AerialPart:
        // An alga, or scale leaves in whorls, is shown as the whole plant at 0.3 scale: a stage
        // 290 units tall becomes about 87 px, and with its base 44 px below the centre its top
        // lands near y − 43, inside the disc.
        if (look.traits.form == GrowthForm::Alga
            || (look.traits.leafShape == LeafShape::Scale && look.traits.arrangement == LeafArrangement::Whorled)) {
            // the whole thallus or spray, small
            p.save();
            p.translate(c + QPointF(0, 44));
            p.scale(0.3, 0.3);
            Stage small;
            small.base = QPointF(0, 0);
            small.top = -290;
            if (look.traits.form == GrowthForm::Alga)
                drawAlga(p, look, dice, small);
            else
                drawHorsetail(p, look, dice, small);
            p.restore();
        } else {
            drawShoot(p, look, dice, c, false);
        }
        break;
    case UsedPart::Fruit: {
        const Fruit f = look.traits.fruit;
        // Small fruits are drawn as a cluster of three (32, 30 and 28 px); any other kind gets one
        // large fruit, 60 px for a pepo and 56 px otherwise.
        if (f == Fruit::Berry || f == Fruit::Drupe || f == Fruit::Galbulus || f == Fruit::Cremocarp
            || f == Fruit::GlobularCremocarp || f == Fruit::Achene || f == Fruit::Caryopsis) {
            drawFruit(p, look, c + QPointF(-14, -10), 32);
            drawFruit(p, look, c + QPointF(16, 2), 30);
            drawFruit(p, look, c + QPointF(-4, 24), 28);
        } else {
            drawFruit(p, look, c, f == Fruit::Pepo ? 60 : 56);
        }
        break;
    }
    case UsedPart::Seed: drawSeeds(p, look, dice, c, 72); break;
    case UsedPart::Stigmas: drawStigmas(p, c); break;
    }
}

// The order matters: fill the disc, clip one pixel inside it, draw the part, then restore, which
// removes the clip so the two frame rings and the caption below are not cut away and later drawing
// is not confined to the disc.
void drawPanel(QPainter &p, const Look &look, Dice &dice, UsedPart part, const QPointF &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(253, 249, 238));
    p.drawEllipse(c, kPanelRadius, kPanelRadius);
    p.save();
    QPainterPath clip;
    clip.addEllipse(c, kPanelRadius - 1, kPanelRadius - 1);
    p.setClipPath(clip);
    drawPart(p, look, dice, part, c);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.4));
    p.drawEllipse(c, kPanelRadius, kPanelRadius);
    p.setPen(QPen(kInk, 0.6));
    p.drawEllipse(c, kPanelRadius + 3, kPanelRadius + 3);

    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(12);
    font.setItalic(true);
    const QString caption = QStringLiteral("parte usata: ") + usedPartName(part);
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(kInk);
    // The caption is centred under the disc, its baseline 17 px below the outer edge.
    p.drawText(QPointF(c.x() - fm.horizontalAdvance(caption) / 2, c.y() + kPanelRadius + 17), caption);
}

} // namespace

void drawDetailPanels(QPainter &p, const Look &look, Dice &dice, const QVector<UsedPart> &parts)
{
    // The two centres are mirror images about x = 300, half the plate's 600 px width; a third or
    // later part gets no panel, and an empty list draws nothing.
    const QPointF corners[] = {{88, 82}, {512, 82}};
    for (int i = 0; i < std::min<qsizetype>(2, parts.size()); ++i)
        drawPanel(p, look, dice, parts.at(i), corners[i]);
}

} // namespace content::plate
