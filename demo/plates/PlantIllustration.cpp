/*
 * Renders one plant's plate: a parchment ground, the plant itself, up to two detail panels for the
 * parts used, then the names and the captions. A Dice seeded from the Latin name and family drives
 * the random choices and is shared by the parchment, the plant and the panels in that fixed order,
 * so each drawing's draws depend on how many came before it. The traits are copied so that a root
 * kind named in the parts-used text can fill an Unknown root without touching the plant's own
 * data.
 */
#include "demo/plates/PlantIllustration.h"

#include "demo/UsedParts.h"
#include "demo/plates/PlateDetail.h"
#include "demo/plates/PlateHabits.h"
#include "demo/plates/PlateKit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>

namespace content {
namespace {

// A radial gradient, light at the centre and darker towards the corners, under 900 specks of one
// of two shades at low alpha (10 to 28) that read as grain, then a few larger brown spots. The
// frame is a double rule, 12 and 17 px in from the edge.
void drawParchment(QPainter &p, plate::Dice &dice)
{
    QRadialGradient glow(QPointF(kPlateWidth / 2.0, kPlateHeight / 2.0), kPlateWidth * 0.7);
    glow.setColorAt(0.0, QColor(246, 238, 214));
    glow.setColorAt(0.7, QColor(236, 222, 188));
    glow.setColorAt(1.0, QColor(214, 194, 150));
    p.fillRect(QRect(0, 0, kPlateWidth, kPlateHeight), glow);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 900; ++i) {
        const int shade = dice.integer(0, 1) ? 180 : 250;
        p.setBrush(QColor(shade, shade - 20, shade - 60, dice.integer(10, 28)));
        p.drawEllipse(QPointF(dice.real(0, kPlateWidth), dice.real(0, kPlateHeight)), dice.real(0.5, 2.2), dice.real(0.5, 2.2));
    }
    for (int i = 0; i < 5; ++i) { // foxing
        p.setBrush(QColor(170, 120, 60, dice.integer(12, 24)));
        p.drawEllipse(QPointF(dice.real(20, kPlateWidth - 20), dice.real(20, kPlateHeight - 20)), dice.real(4, 12), dice.real(4, 10));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(plate::kInk, 2.0));
    p.drawRect(QRectF(12, 12, kPlateWidth - 24, kPlateHeight - 24));
    p.setPen(QPen(plate::kInk, 0.7));
    p.drawRect(QRectF(17, 17, kPlateWidth - 34, kPlateHeight - 34));
}

// Letters a line centred in the plate, smaller when it would not fit.
void letter(QPainter &p, const QString &text, QFont font, double baseline)
{
    const double room = kPlateWidth - 60;
    QFontMetricsF fm(font);
    // Shrinks the font one pixel at a time until the text fits the width less 30 px on each side,
    // stopping at 8 px; the text is then centred with the final metrics.
    while (fm.horizontalAdvance(text) > room && font.pixelSize() > 8) {
        font.setPixelSize(font.pixelSize() - 1);
        fm = QFontMetricsF(font);
    }
    p.setFont(font);
    p.drawText(QPointF((kPlateWidth - fm.horizontalAdvance(text)) / 2.0, baseline), text);
}

void smallCaption(QPainter &p, const QString &text, double x, bool alignRight)
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(11);
    font.setItalic(true);
    const QFontMetricsF fm(font);
    p.setFont(font);
    p.setPen(plate::kInk);
    // The baseline is fixed at 427, under the family line; x is the left end of the text, or its
    // right end when alignRight, so the two captions sit in opposite lower corners.
    p.drawText(QPointF(alignRight ? x - fm.horizontalAdvance(text) : x, 427), text);
}

// "Erba perenne, 20-80 cm": what the drawing's scale cannot say.
QString habitCaption(const PlantTraits &t)
{
    // Example: habitText "erba perenne" and heightText "20-80 cm" give "Erba perenne, 20-80 cm";
    // with one missing the other stands alone, with both missing the caption is empty.
    QStringList parts;
    if (!t.habitText.isEmpty())
        parts << t.habitText;
    if (!t.heightText.isEmpty())
        parts << t.heightText;
    QString text = parts.join(QStringLiteral(", "));
    // Checked first because text[0] needs a non-empty string.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

QImage drawPlantPlate(const Plant &plant)
{
    QImage image(kPlateWidth, kPlateHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    plate::Dice dice(plant.latinName() + QLatin1Char('|') + plant.family());
    drawParchment(p, dice);

    const QString partsUsed = plant.value(QStringLiteral("Partiusate"));
    PlantTraits traits = plant.traits;
    // Only an Unknown root is filled in. A bulb named in the parts used is taken only when the
    // form is Herb or Unknown, so a tree whose text says "bulbi" keeps an Unknown root; a rhizome
    // is always taken, and assigning Unknown changes nothing.
    if (traits.root == RootKind::Unknown) {
        // a rhizome or bulb the herbalist uses is a fact about the plant too
        const RootKind named = rootKindNamedIn(partsUsed);
        if (named != RootKind::Bulb || traits.form == GrowthForm::Herb || traits.form == GrowthForm::Unknown)
            traits.root = named;
    }
    // Built from the adjusted copy, so the plant and the panels both see the filled-in root.
    const plate::Look look(traits);
    plate::drawPlant(p, look, dice, plate::Stage{});
    // Panels come after the plant so they are drawn over it; usedPartsOf lists parts in text order
    // and only the first two get a panel.
    plate::drawDetailPanels(p, look, dice, usedPartsOf(partsUsed));

    p.setPen(plate::kInk);
    QFont latin(QStringLiteral("Liberation Serif"));
    latin.setPixelSize(26);
    latin.setItalic(true);
    // The three name lines stack at baselines 380, 403 and 422, from the italic Latin name down to
    // the spaced family name.
    letter(p, plant.latinName(), latin, 380);
    QFont common(QStringLiteral("Liberation Serif"));
    common.setPixelSize(17);
    letter(p, plant.commonName(), common, 403);
    QFont fam(QStringLiteral("Liberation Serif"));
    fam.setPixelSize(12);
    fam.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    letter(p, QStringLiteral("FAM. ") + plant.family().toUpper(), fam, 422);
    // Reads the sheet's own traits; the copy above changes only the root, not habitText or
    // heightText.
    smallCaption(p, habitCaption(plant.traits), 28, false);
    smallCaption(p, QStringLiteral("Tavola illustrativa"), kPlateWidth - 28, true);
    // The painter is bound to the image, so painting is ended before the image is returned.
    p.end();
    return image;
}

} // namespace content
