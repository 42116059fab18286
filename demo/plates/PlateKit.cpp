/*
 * Holds the shared ink and unpainted colours, a seeded random source, the palette lookup by colour
 * name, the colours of one plant derived from its traits, and two geometry helpers. Dice hashes
 * its seed string once into a nonzero state and then steps it, so one seed always yields the same
 * draws. Look starts from default greens, stem and wood, then lets succulence, leaf tint, bark and
 * fruit colour override them in that order.
 */
#include "demo/plates/PlateKit.h"

#include <QHash>

#include <cmath>

namespace content::plate {

const QColor kInk(74, 54, 32);
const QColor kUnpainted(250, 245, 230);

Dice::Dice(const QString &seed)
{
    std::uint32_t h = 2166136261u; // FNV-1a over the UTF-8 bytes
    for (const char c : seed.toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // A zero state would make the xorshift steps return zero forever, so a zero hash is replaced
    // by a fixed nonzero constant.
    m_state = h ? h : 0x9e3779b9u;
}

std::uint32_t Dice::next()
{
    // Xorshift with shifts 13, 17 and 5 maps every nonzero state to another nonzero state.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

QColor paletteColour(const QString &name)
{
    static const QHash<QString, QColor> tints{
        {QStringLiteral("bianco"), QColor(252, 250, 244)},  {QStringLiteral("crema"), QColor(245, 232, 186)},
        {QStringLiteral("giallo"), QColor(242, 198, 36)},   {QStringLiteral("arancione"), QColor(236, 128, 32)},
        {QStringLiteral("rosso"), QColor(204, 36, 34)},     {QStringLiteral("rosa"), QColor(238, 148, 178)},
        {QStringLiteral("porpora"), QColor(150, 38, 112)},  {QStringLiteral("viola"), QColor(118, 70, 168)},
        {QStringLiteral("lilla"), QColor(190, 156, 218)},   {QStringLiteral("azzurro"), QColor(112, 168, 230)},
        {QStringLiteral("blu"), QColor(48, 78, 182)},       {QStringLiteral("verde"), QColor(160, 184, 96)},
        {QStringLiteral("bruno"), QColor(128, 84, 48)},     {QStringLiteral("nero"), QColor(44, 34, 40)}};
    // Any name outside the table, including one differing only in case, falls back to kUnpainted.
    return tints.value(name, kUnpainted);
}

Look::Look(const PlantTraits &t)
    : traits(t),
      leaf(104, 140, 70),
      leafShade(78, 112, 52),
      leafInk(52, 72, 34),
      stem(88, 118, 58),
      wood(112, 86, 62)
{
    // no inflorescence and no colour: the plate shows the plant in leaf
    // rather than flowers of an invented shape
    hasFlowers = t.inflorescence != Inflorescence::Unknown || !t.flowerColours.isEmpty();
    flowersPainted = !t.flowerColours.isEmpty();
    petal = flowersPainted ? paletteColour(t.flowerColours.first()) : kUnpainted;
    // Only a second listed colour sets the eye.
    if (t.flowerColours.size() > 1)
        eye = paletteColour(t.flowerColours.at(1));
    // Only the first colour decides whether the flowers count as green.
    greenFlowers = flowersPainted && t.flowerColours.first() == QLatin1String("verde");
    apetalous = t.petals == 0;
    // The succulent greys come before the tint switch, so any known tint replaces them, while Mid
    // and Unknown keep them.
    if (t.succulent) { // the grey-green of fleshy leaves under their wax
        leaf = QColor(132, 158, 118);
        leafShade = QColor(100, 128, 92);
        leafInk = QColor(62, 84, 56);
    }
    switch (t.leafTint) { // blade, shaded half, outline
    case LeafTint::Light: leaf = QColor(140, 176, 80); leafShade = QColor(110, 148, 58); leafInk = QColor(62, 90, 36); break;
    case LeafTint::Dark: leaf = QColor(66, 104, 54); leafShade = QColor(46, 78, 40); leafInk = QColor(30, 52, 26); break;
    case LeafTint::GreyGreen: leaf = QColor(130, 150, 114); leafShade = QColor(102, 122, 88); leafInk = QColor(62, 78, 52); break;
    case LeafTint::Glaucous: leaf = QColor(118, 148, 128); leafShade = QColor(92, 120, 104); leafInk = QColor(52, 76, 62); break;
    case LeafTint::Silvery: leaf = QColor(172, 184, 160); leafShade = QColor(138, 152, 126); leafInk = QColor(86, 98, 78); break;
    case LeafTint::Mid: case LeafTint::Unknown: break;
    }
    switch (t.bark) {
    case Bark::White: bark = QColor(232, 228, 218); break;
    case Bark::Grey: bark = QColor(142, 138, 126); break;
    case Bark::Reddish: bark = QColor(176, 98, 60); break;
    // Unknown bark reuses wood, already set by the initialiser list.
    case Bark::Unknown: bark = wood; break;
    }
    fruit = t.fruitColour.isEmpty() ? kUnpainted : paletteColour(t.fruitColour);
    if (t.fruitColour == QLatin1String("blu"))
        fruit = fruit.darker(140); // the bloom-dusted dark blue of berries, not a cornflower's
}

// Angle in degrees of the cubic curve's derivative at t; with y growing downwards, a=(0,0),
// b=(0,-10) gives v=(0,-30) at t=0, hence -90, straight up.
double bezierDegrees(const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d, double t)
{
    const double u = 1 - t;
    const QPointF v = (b - a) * (3 * u * u) + (c - b) * (6 * u * t) + (d - c) * (3 * t * t);
    return std::atan2(v.y(), v.x()) * 180.0 / kPi;
}

// Unit vector; direction(-90) is (0,-1), upwards on the plate.
QPointF direction(double degrees)
{
    const double r = degrees * kPi / 180.0;
    return {std::cos(r), std::sin(r)};
}

} // namespace content::plate
