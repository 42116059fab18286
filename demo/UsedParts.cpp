/*
 * Turns the free Italian text of the parts used into a list of UsedPart values and a RootKind, and
 * gives each UsedPart its Italian caption. usedPartsOf joins every pattern of the phrase table
 * into one alternation with one capture group per entry, scans the lower-cased text with bracketed
 * remarks removed, and maps each match back to its table entry through the group that captured it.
 * rootKindNamedIn strips brackets the same way but only looks for bulb and rhizome stems. The
 * table's order is both the priority at one position of the text and the numbering of the capture
 * groups.
 */
#include "demo/UsedParts.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace content {
namespace {

// One table entry: a regex fragment and the part it names; several entries may name the same part.
struct Phrase {
    const char *pattern;
    UsedPart part;
};

// Longer phrases first: at one place of the text the first that fits wins.
const Phrase kPhrases[] = {
    {"sommità fiorit\\w*", UsedPart::FloweringTop},
    {"parte aerea fiorita", UsedPart::FloweringTop},
    {"pianta intera fiorita", UsedPart::FloweringTop},
    {"foglie con fiori", UsedPart::FloweringTop},
    {"scorza del frutto", UsedPart::Fruit},
    {"parte aerea", UsedPart::AerialPart},
    {"pianta intera", UsedPart::AerialPart},
    {"apici dei fusti", UsedPart::AerialPart},
    {"fusti", UsedPart::AerialPart},
    {"rametti", UsedPart::AerialPart},
    {"gemme", UsedPart::AerialPart},
    {"tallo", UsedPart::AerialPart},
    {"radic\\w*", UsedPart::Root},
    {"rizom\\w*", UsedPart::Rhizome},
    {"stolon\\w*", UsedPart::Rhizome},
    {"bulb\\w*", UsedPart::Bulb},
    {"cortecc\\w*", UsedPart::Bark},
    {"foglie|foglia|aghi", UsedPart::Leaf},
    {"fiori|fiore|capolini|petali|corolle|infiorescenz\\w*", UsedPart::Flower},
    {"frutt\\w*|galbul\\w*|bacche|cinorrod\\w*", UsedPart::Fruit},
    {"semi|seme|cariossid\\w*", UsedPart::Seed},
    {"stimmi", UsedPart::Stigmas},
};

// Root and rhizome count as one kind in usedPartsOf, so a text naming both yields a single panel.
bool isUnderground(UsedPart p)
{
    return p == UsedPart::Root || p == UsedPart::Rhizome;
}

} // namespace

QVector<UsedPart> usedPartsOf(const QString &partsUsed)
{
    // Matches from an opening bracket to the first closing bracket after it.
    static const QRegularExpression brackets(QStringLiteral("\\([^)]*\\)"));
    // Built once from the table: pattern i becomes capture group i + 1, and the \b at both ends
    // keeps a short word such as "fusti" from matching inside a longer one. Unicode properties
    // make \w and \b treat accented letters, such as the "à" of "sommità", as word characters.
    static const QRegularExpression phrases = [] {
        QStringList alternatives;
        for (const Phrase &p : kPhrases)
            alternatives << QStringLiteral("(%1)").arg(QString::fromUtf8(p.pattern));
        return QRegularExpression(QStringLiteral("\\b(?:%1)\\b").arg(alternatives.join(QLatin1Char('|'))),
                                  QRegularExpression::UseUnicodePropertiesOption);
    }();

    // Lowered first because every pattern is written in lower case and the regex is not
    // case-insensitive.
    QString text = partsUsed.toLower();
    text.remove(brackets);
    QVector<UsedPart> parts;
    auto it = phrases.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Only one top-level group captures in a match; the loop finds it, adds its part unless
        // one of the same kind is already listed, then stops. Example: "radice e rizoma" gives
        // Root from "radice"; "rizoma" then maps to Rhizome, which counts as the same kind as
        // Root, so the result is just [Root].
        for (int i = 0; i < int(std::size(kPhrases)); ++i) {
            if (m.capturedStart(i + 1) < 0)
                continue;
            const UsedPart part = kPhrases[i].part;
            const bool sameKind = std::any_of(parts.cbegin(), parts.cend(), [part](UsedPart seen) {
                return seen == part || (isUnderground(seen) && isUnderground(part));
            });
            if (!sameKind)
                parts << part;
            break;
        }
    }
    return parts;
}

// Bulb is tested before rhizome, so a text naming both gives Bulb. Neither pattern ends in \b, so
// "bulbo", "bulbi", "rizomi" and "stoloni" all match.
RootKind rootKindNamedIn(const QString &partsUsed)
{
    static const QRegularExpression brackets(QStringLiteral("\\([^)]*\\)"));
    static const QRegularExpression bulb(QStringLiteral("\\bbulb"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression rhizome(QStringLiteral("\\b(?:rizom|stolon)"), QRegularExpression::UseUnicodePropertiesOption);
    QString text = partsUsed.toLower();
    text.remove(brackets);
    if (text.contains(bulb))
        return RootKind::Bulb;
    if (text.contains(rhizome))
        return RootKind::Rhizome;
    return RootKind::Unknown;
}

QString usedPartName(UsedPart part)
{
    switch (part) {
    case UsedPart::Root: return QStringLiteral("radice");
    case UsedPart::Rhizome: return QStringLiteral("rizoma");
    case UsedPart::Bulb: return QStringLiteral("bulbo");
    case UsedPart::Bark: return QStringLiteral("corteccia");
    case UsedPart::Leaf: return QStringLiteral("foglia");
    case UsedPart::Flower: return QStringLiteral("fiore");
    case UsedPart::FloweringTop: return QStringLiteral("sommità fiorita");
    case UsedPart::AerialPart: return QStringLiteral("parte aerea");
    case UsedPart::Fruit: return QStringLiteral("frutto");
    case UsedPart::Seed: return QStringLiteral("seme");
    case UsedPart::Stigmas: return QStringLiteral("stimmi");
    }
    // Reached only for a value outside the enumerators listed in the switch.
    return {};
}

} // namespace content
