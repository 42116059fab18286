/*
 * Turns the plate fields of a sheet into PlantTraits values. parseTrait dispatches on the
 * canonical field name. Most fields are a single phrase that readTerm looks up in a fixed word
 * table, while growth form, height, flower colours, petals, inflorescence and fruit colour have
 * their own parsers with extra grammar and range checks. The parsers write into one shared
 * PlantTraits as they go. parsePlant calls parseTrait once per stated field, then calls
 * checkTraits once to refuse combinations that contradict each other, and each refusal leaves an
 * Italian explanation in why.
 */
#include "demo/PlantTraits.h"

#include <QRegularExpression>

#include <initializer_list>

namespace content {
namespace {

// Pairs a word or phrase a sheet may write with the enum value it maps to; each table below is a
// list of these.
template <typename E>
struct Term {
    const char *word;
    E value;
};

template <typename E>
bool lookUp(std::initializer_list<Term<E>> terms, const QString &word, E *value)
{
    for (const Term<E> &t : terms)
        if (word == QLatin1String(t.word)) {
            *value = t.value;
            return true;
        }
    return false;
}

template <typename E>
QString wordsOf(std::initializer_list<Term<E>> terms)
{
    QStringList words;
    for (const Term<E> &t : terms)
        words << QString::fromLatin1(t.word);
    return words.join(QStringLiteral(", "));
}

// Reads a one-term field, or explains which terms it takes.
template <typename E>
bool readTerm(std::initializer_list<Term<E>> terms, const QString &what, const QString &value, E *out, QString *why)
{
    // simplified() collapses runs of spaces, so "Composte   Pennate" matches "composte pennate".
    // The message quotes the value as the sheet wrote it.
    if (lookUp(terms, value.simplified().toLower(), out))
        return true;
    *why = QStringLiteral("%1 \"%2\": valore sconosciuto; valori ammessi: %3").arg(what, value, wordsOf(terms));
    return false;
}

const std::initializer_list<Term<GrowthForm>> kForms{
    {"albero", GrowthForm::Tree},   {"arbusto", GrowthForm::Shrub},       {"suffrutice", GrowthForm::Subshrub},
    {"erba", GrowthForm::Herb},     {"rampicante", GrowthForm::Climber}, {"alga", GrowthForm::Alga}};
// Life span has no field of its own: parseGrowthForm reads it as a word after the form.
const std::initializer_list<Term<LifeSpan>> kLifeSpans{
    {"perenne", LifeSpan::Perennial}, {"biennale", LifeSpan::Biennial}, {"annuale", LifeSpan::Annual}};
const std::initializer_list<Term<LeafComposition>> kCompositions{
    {"semplici", LeafComposition::Simple},
    {"composte pennate", LeafComposition::Pinnate},
    {"composte palmate", LeafComposition::Palmate},
    {"composte ternate", LeafComposition::Ternate}};
// Used for both Formafoglie and Fogliefioriti.
const std::initializer_list<Term<LeafShape>> kShapes{
    {"lineari", LeafShape::Linear},          {"lanceolate", LeafShape::Lanceolate},
    {"ellittiche", LeafShape::Elliptic},     {"ovate", LeafShape::Ovate},
    {"obovate", LeafShape::Obovate},         {"cuoriformi", LeafShape::Cordate},
    {"reniformi", LeafShape::Reniform},      {"spatolate", LeafShape::Spatulate},
    {"orbicolari", LeafShape::Orbicular},    {"romboidali", LeafShape::Rhombic},
    {"aghiformi", LeafShape::Needle},        {"squamiformi", LeafShape::Scale},
    {"palmatolobate", LeafShape::PalmatelyLobed}, {"palmatosette", LeafShape::PalmatelyDivided},
    {"pennatifide", LeafShape::Pinnatifid},  {"pennatosette", LeafShape::Pinnatisect},
    {"laciniate", LeafShape::Laciniate},     {"filiformi", LeafShape::Filiform},
    {"flabellate", LeafShape::Fan}};
const std::initializer_list<Term<LeafMargin>> kMargins{
    {"intero", LeafMargin::Entire},   {"dentato", LeafMargin::Toothed}, {"seghettato", LeafMargin::Serrate},
    {"crenato", LeafMargin::Crenate}, {"lobato", LeafMargin::Lobed},    {"spinoso", LeafMargin::Spiny},
    {"ciliato", LeafMargin::Ciliate}};
const std::initializer_list<Term<LeafArrangement>> kArrangements{
    {"alterne", LeafArrangement::Alternate}, {"opposte", LeafArrangement::Opposite},
    {"verticillate", LeafArrangement::Whorled}, {"rosetta basale", LeafArrangement::BasalRosette}};
// Lookups compare whole strings, so longer phrases never clash with their prefixes: "capolino
// globoso grande" maps to LargeGlobularHead, and "capolino" alone maps to Head.
const std::initializer_list<Term<Inflorescence>> kInflorescences{
    {"fiori solitari", Inflorescence::Solitary}, {"fiori ascellari", Inflorescence::Axillary},
    {"ombrella", Inflorescence::Umbel},          {"ombrella composta", Inflorescence::CompoundUmbel},
    {"capolino", Inflorescence::Head},           {"capolino globoso", Inflorescence::GlobularHead},
    {"capolino globoso grande", Inflorescence::LargeGlobularHead},
    {"spiga", Inflorescence::Spike},             {"racemo", Inflorescence::Raceme},
    {"amento", Inflorescence::Catkin},           {"pannocchia", Inflorescence::Panicle},
    {"cima", Inflorescence::Cyme},               {"cima con brattea", Inflorescence::BractedCyme},
    {"corimbo", Inflorescence::Corymb},          {"verticillastri", Inflorescence::Verticillaster},
    {"cono", Inflorescence::Cone},               {"pannocchia e spighe ascellari", Inflorescence::TasselAndEars}};
const std::initializer_list<Term<Fruit>> kFruits{
    {"bacca", Fruit::Berry},        {"drupa", Fruit::Drupe},         {"capsula", Fruit::Capsule},
    {"achenio", Fruit::Achene},     {"diachenio", Fruit::Cremocarp}, {"diachenio globoso", Fruit::GlobularCremocarp},
    {"legume", Fruit::Legume},
    {"siliquetta", Fruit::Silicle}, {"cariosside", Fruit::Caryopsis}, {"cinorrodo", Fruit::Hip},
    {"esperidio", Fruit::Hesperidium}, {"peponide", Fruit::Pepo},   {"galbulo", Fruit::Galbulus},
    {"cono", Fruit::Cone},          {"ghianda", Fruit::Acorn}};
const std::initializer_list<Term<RootKind>> kRoots{
    {"fittone", RootKind::Taproot}, {"rizoma", RootKind::Rhizome},   {"bulbo", RootKind::Bulb},
    {"tubero", RootKind::Tuber},    {"fascicolata", RootKind::Fibrous}};

// The leaf tints are a table of their own, separate from the paletteNames() used for flowers and
// fruit.
const std::initializer_list<Term<LeafTint>> kTints{
    {"verde chiaro", LeafTint::Light}, {"verde", LeafTint::Mid},           {"verde scuro", LeafTint::Dark},
    {"grigioverde", LeafTint::GreyGreen}, {"glauco", LeafTint::Glaucous}, {"argenteo", LeafTint::Silvery}};
const std::initializer_list<Term<CrownShape>> kCrowns{
    {"tondeggiante", CrownShape::Round}, {"ovoidale", CrownShape::Ovoid}, {"espansa", CrownShape::Spreading},
    {"pendula", CrownShape::Weeping},    {"irregolare", CrownShape::Irregular}};
const std::initializer_list<Term<Bark>> kBarks{
    {"bianca", Bark::White}, {"grigia", Bark::Grey}, {"rossastra", Bark::Reddish}};
const std::initializer_list<Term<Corolla>> kCorollas{
    {"labiata", Corolla::Lipped}, {"papilionacea", Corolla::Papilionaceous}, {"opercolo", Corolla::Operculum}};

// Leaflets of a compound leaf have a blade of their own; the divided,
// needle and scale shapes describe a whole leaf.
bool isLeafletShape(LeafShape s)
{
    switch (s) {
    case LeafShape::Needle: case LeafShape::Scale: case LeafShape::PalmatelyLobed:
    case LeafShape::PalmatelyDivided: case LeafShape::Pinnatifid: case LeafShape::Pinnatisect:
    case LeafShape::Laciniate: case LeafShape::Fan:
        return false;
    default:
        return true;
    }
}

// The form word comes first, then up to three modifiers in any order, each at most once: a life
// span, strisciante, succulenta, legnoso. For example, "erba perenne strisciante" gives Herb,
// Perennial and creeping, while "rampicante legnoso" gives Climber and woodyClimber, and the rule
// at the end adds Perennial.
bool parseGrowthForm(const QString &value, PlantTraits *t, QString *why)
{
    // parseTrait has already refused a blank value, so words has at least one entry for first().
    const QStringList words = value.simplified().toLower().split(QLatin1Char(' '));
    const QString usage = QStringLiteral("si scrive la forma (%1), seguita se serve da %2, da strisciante "
                                         "e da succulenta; un rampicante può dirsi anche legnoso")
                              .arg(wordsOf(kForms), wordsOf(kLifeSpans));
    // More than four words is refused before any modifier is read.
    if (words.size() > 4 || !lookUp(kForms, words.first(), &t->form)) {
        *why = QStringLiteral("portamento \"%1\" non riconosciuto: %2").arg(value, usage);
        return false;
    }
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString &w = words.at(i);
        LifeSpan span = LifeSpan::Unknown;
        if (w == QLatin1String("legnoso")) {
            // Finding the flag already set is how a repeated modifier is refused; strisciante and
            // succulenta follow the same pattern.
            if (t->form != GrowthForm::Climber || t->woodyClimber) {
                *why = QStringLiteral("portamento \"%1\": \"legnoso\" si dice, una volta, soltanto di un rampicante").arg(value);
                return false;
            }
            t->woodyClimber = true;
        } else if (w == QLatin1String("strisciante")) {
            const bool lies = t->form == GrowthForm::Herb || t->form == GrowthForm::Shrub || t->form == GrowthForm::Subshrub;
            if (!lies || t->creeping) {
                *why = QStringLiteral("portamento \"%1\": \"strisciante\" si dice, una volta, di un'erba, "
                                      "di un arbusto o di un suffrutice").arg(value);
                return false;
            }
            t->creeping = true;
        } else if (w == QLatin1String("succulenta")) {
            const bool fleshy = t->form == GrowthForm::Herb || t->form == GrowthForm::Shrub || t->form == GrowthForm::Subshrub;
            if (!fleshy || t->succulent) {
                *why = QStringLiteral("portamento \"%1\": \"succulenta\" si dice, una volta, di un'erba, "
                                      "di un arbusto o di un suffrutice dalle foglie carnose").arg(value);
                return false;
            }
            t->succulent = true;
        } else if (lookUp(kLifeSpans, w, &span)) {
            // Only one life span is taken, so "erba annuale perenne" fails here.
            if (t->lifeSpan != LifeSpan::Unknown) {
                *why = QStringLiteral("portamento \"%1\": una durata sola").arg(value);
                return false;
            }
            t->lifeSpan = span;
        } else {
            *why = QStringLiteral("portamento \"%1\": \"%2\" non è una durata (%3) né \"strisciante\", "
                                  "\"succulenta\" o \"legnoso\"")
                       .arg(value, w, wordsOf(kLifeSpans));
            return false;
        }
    }
    // Runs after all the words are read, so the order of words in the sheet makes no difference. A
    // form for which isWoody() holds cannot be annual or biennial.
    if (t->isWoody() && (t->lifeSpan == LifeSpan::Annual || t->lifeSpan == LifeSpan::Biennial)) {
        *why = QStringLiteral("portamento \"%1\": alberi, arbusti e suffrutici sono perenni").arg(value);
        return false;
    }
    if (t->woodyClimber && (t->lifeSpan == LifeSpan::Annual || t->lifeSpan == LifeSpan::Biennial)) {
        *why = QStringLiteral("portamento \"%1\": un rampicante legnoso è perenne").arg(value);
        return false;
    }
    // A woody climber with no stated span becomes Perennial, the only span the check above allows
    // it.
    if (t->woodyClimber)
        t->lifeSpan = LifeSpan::Perennial;
    t->habitText = value.simplified();
    return true;
}

bool parseHeight(const QString &value, PlantTraits *t, QString *why)
{
    // Accepts one number or a range joined by a hyphen or an en dash, decimals written with a
    // comma or a dot, then cm or m in lower case only. "2m" matches, while "2 M" does not.
    static const QRegularExpression form(
        QStringLiteral("^(\\d+(?:[.,]\\d+)?)(?:\\s*[-–]\\s*(\\d+(?:[.,]\\d+)?))?\\s*(cm|m)$"));
    const QRegularExpressionMatch m = form.match(value.simplified());
    if (!m.hasMatch()) {
        *why = QStringLiteral("altezza \"%1\" non valida: si scrive un numero o un intervallo con l'unità, "
                              "per esempio \"30-60 cm\" o \"2 m\"").arg(value);
        return false;
    }
    // Worked example: "1,5-2 m" gives unit 100, lo 150 and hi 200, while "30 cm" gives lo = hi =
    // 30.
    const double unit = m.captured(3) == QLatin1String("m") ? 100.0 : 1.0;
    auto number = [&m](int i) { return m.captured(i).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    const double lo = number(1) * unit;
    // With no second number the range collapses to the first, so lo equals hi.
    const double hi = (m.captured(2).isEmpty() ? number(1) : number(2)) * unit;
    if (lo > hi) {
        *why = QStringLiteral("altezza \"%1\": il primo numero supera il secondo").arg(value);
        return false;
    }
    // The limits are in centimetres: 1 to 10000, that is 1 cm to 100 m.
    if (lo < 1 || hi > 10000) {
        *why = QStringLiteral("altezza \"%1\" fuori misura: fra 1 cm e 100 m").arg(value);
        return false;
    }
    t->minHeightCm = lo;
    t->maxHeightCm = hi;
    t->heightText = value.simplified();
    return true;
}

bool parseFlowerColours(const QString &value, PlantTraits *t, QString *why)
{
    // A comma, or the word "e" with spaces around it, separates colours, so "bianco e giallo" and
    // "bianco, giallo" each give two names. "verde" is not split, because "e" must stand alone.
    static const QRegularExpression separator(QStringLiteral("\\s*,\\s*|\\s+e\\s+"));
    const QStringList names = value.simplified().toLower().split(separator);
    if (names.size() > 2) {
        *why = QStringLiteral("colore dei fiori \"%1\": al più due colori, i petali e poi l'occhio o le macchie").arg(value);
        return false;
    }
    // A trailing comma, as in "bianco,", leaves an empty name, and that name fails here.
    for (const QString &name : names) {
        if (!paletteNames().contains(name)) {
            *why = QStringLiteral("colore \"%1\" sconosciuto; colori ammessi: %2").arg(name, paletteNames().join(QStringLiteral(", ")));
            return false;
        }
    }
    // The first name gives the petals and the second the eye or markings, and the two may not be
    // the same.
    if (names.size() == 2 && names.at(0) == names.at(1)) {
        *why = QStringLiteral("colore dei fiori \"%1\": lo stesso colore due volte").arg(value);
        return false;
    }
    t->flowerColours = names;
    return true;
}

bool parsePetals(const QString &value, PlantTraits *t, QString *why)
{
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    // toInt rejects decimals and words. 0 is the one value below 3 that passes, standing for
    // flowers without petals, so "2" and "11" both fail.
    if (!ok || (n != 0 && (n < 3 || n > 10))) {
        *why = QStringLiteral("petali \"%1\": un numero intero fra 3 e 10, o 0 per i fiori senza petali "
                              "(un ciuffo di stami)").arg(value);
        return false;
    }
    t->petals = n;
    return true;
}

// "spiga su scapo": the inflorescence stands on a stalk of its own that
// rises from the base beside the leafy shoots.
bool parseInflorescence(const QString &value, PlantTraits *t, QString *why)
{
    // The leading space requires "su scapo" to stand apart from the word before it; "spiga su
    // scapo" is chopped to "spiga" and sets onScape.
    static const QString scape = QStringLiteral(" su scapo");
    QString kind = value.simplified().toLower();
    const bool onScape = kind.endsWith(scape);
    if (onScape)
        kind.chop(scape.size());
    // The lookup writes t->inflorescence before the scape check, so a refusal below leaves it set.
    // parsePlant then discards the whole plant, so the value goes nowhere.
    if (!lookUp(kInflorescences, kind, &t->inflorescence)) {
        *why = QStringLiteral("infiorescenza \"%1\" non riconosciuta; valori ammessi: %2, seguiti se serve da \"su scapo\"")
                   .arg(value, wordsOf(kInflorescences));
        return false;
    }
    const Inflorescence k = t->inflorescence;
    if (onScape && (k == Inflorescence::Catkin || k == Inflorescence::Cone || k == Inflorescence::Axillary
                    || k == Inflorescence::TasselAndEars)) {
        *why = QStringLiteral("infiorescenza \"%1\": \"su scapo\" non si dice di amenti, coni, fiori ascellari "
                              "o delle spighe ascellari del mais").arg(value);
        return false;
    }
    t->onScape = onScape;
    return true;
}

bool parseFruitColour(const QString &value, PlantTraits *t, QString *why)
{
    // Only a single colour is accepted here, so "rosso e nero" is not a palette name and fails.
    const QString name = value.simplified().toLower();
    if (!paletteNames().contains(name)) {
        *why = QStringLiteral("colore del frutto \"%1\" non riconosciuto: un solo colore fra %2")
                   .arg(value, paletteNames().join(QStringLiteral(", ")));
        return false;
    }
    t->fruitColour = name;
    return true;
}

} // namespace

const QStringList &traitFieldNames()
{
    // The spellings here are the canonical ones that parseTrait compares against. Their order
    // decides where these fields sit after the table fields in parsePlant's allFields.
    static const QStringList names{
        QStringLiteral("Portamento"),    QStringLiteral("Altezza"),       QStringLiteral("Foglie"),
        QStringLiteral("Formafoglie"),   QStringLiteral("Marginefoglie"), QStringLiteral("Disposizionefoglie"),
        QStringLiteral("Infiorescenza"), QStringLiteral("Colorefiori"),   QStringLiteral("Petali"),
        QStringLiteral("Frutto"),        QStringLiteral("Colorefrutto"),  QStringLiteral("Radice"),
        QStringLiteral("Colorefoglie"),  QStringLiteral("Chioma"),        QStringLiteral("Corolla"),
        QStringLiteral("Fogliefioriti"), QStringLiteral("Corteccia")};
    return names;
}

const QStringList &paletteNames()
{
    // Shared by flower and fruit colours. The names are lower case because both parsers lower-case
    // the input before calling contains().
    static const QStringList names{
        QStringLiteral("bianco"), QStringLiteral("crema"),   QStringLiteral("giallo"), QStringLiteral("arancione"),
        QStringLiteral("rosso"),  QStringLiteral("rosa"),    QStringLiteral("porpora"), QStringLiteral("viola"),
        QStringLiteral("lilla"),  QStringLiteral("azzurro"), QStringLiteral("blu"),    QStringLiteral("verde"),
        QStringLiteral("bruno"),  QStringLiteral("nero")};
    return names;
}

bool parseTrait(const QString &field, const QString &value, PlantTraits *t, QString *why)
{
    // Every plate field is optional, but a stated empty one is refused, so an uncertain value has
    // to be left out altogether.
    if (value.trimmed().isEmpty()) {
        *why = QStringLiteral("il campo %1 è vuoto: se il dato non è certo, si toglie la riga").arg(field);
        return false;
    }
    // Exact comparisons work because parsePlant passes the canonical spelling from
    // traitFieldNames(), not the sheet's own spelling.
    if (field == QLatin1String("Portamento"))
        return parseGrowthForm(value, t, why);
    if (field == QLatin1String("Altezza"))
        return parseHeight(value, t, why);
    if (field == QLatin1String("Foglie"))
        return readTerm(kCompositions, QStringLiteral("tipo di foglie"), value, &t->leaves, why);
    if (field == QLatin1String("Formafoglie"))
        return readTerm(kShapes, QStringLiteral("forma delle foglie"), value, &t->leafShape, why);
    if (field == QLatin1String("Marginefoglie"))
        return readTerm(kMargins, QStringLiteral("margine delle foglie"), value, &t->leafMargin, why);
    if (field == QLatin1String("Disposizionefoglie"))
        return readTerm(kArrangements, QStringLiteral("disposizione delle foglie"), value, &t->arrangement, why);
    if (field == QLatin1String("Infiorescenza"))
        return parseInflorescence(value, t, why);
    if (field == QLatin1String("Colorefiori"))
        return parseFlowerColours(value, t, why);
    if (field == QLatin1String("Petali"))
        return parsePetals(value, t, why);
    if (field == QLatin1String("Frutto"))
        return readTerm(kFruits, QStringLiteral("frutto"), value, &t->fruit, why);
    if (field == QLatin1String("Colorefrutto"))
        return parseFruitColour(value, t, why);
    if (field == QLatin1String("Radice"))
        return readTerm(kRoots, QStringLiteral("radice"), value, &t->root, why);
    if (field == QLatin1String("Colorefoglie"))
        return readTerm(kTints, QStringLiteral("colore delle foglie"), value, &t->leafTint, why);
    if (field == QLatin1String("Chioma"))
        return readTerm(kCrowns, QStringLiteral("chioma"), value, &t->crown, why);
    if (field == QLatin1String("Corteccia"))
        return readTerm(kBarks, QStringLiteral("corteccia"), value, &t->bark, why);
    if (field == QLatin1String("Corolla"))
        return readTerm(kCorollas, QStringLiteral("corolla"), value, &t->corolla, why);
    if (field == QLatin1String("Fogliefioriti"))
        return readTerm(kShapes, QStringLiteral("forma delle foglie dei rami fioriti"), value, &t->fertileLeafShape, why);
    *why = QStringLiteral("campo sconosciuto \"%1\"").arg(field);
    return false;
}

// The rules run in a fixed order and the first one broken is reported. field is set to the field
// whose line the message should point at, which is not always the last one parsed.
bool checkTraits(const PlantTraits &t, QString *why, QString *field)
{
    auto refuse = [why, field](const QString &at, const QString &reason) {
        *field = at;
        *why = reason;
        return false;
    };
    // Example: Foglie "composte pennate" with Formafoglie "aghiformi" fails, because Needle is not
    // a leaflet shape; with "ovate" it passes.
    const bool compound = t.leaves == LeafComposition::Pinnate || t.leaves == LeafComposition::Palmate
        || t.leaves == LeafComposition::Ternate;
    if (compound && t.leafShape != LeafShape::Unknown && !isLeafletShape(t.leafShape))
        return refuse(QStringLiteral("Formafoglie"),
                      QStringLiteral("con foglie composte Formafoglie dà la forma delle foglioline; "
                                     "aghiformi, squamiformi, lobate, divise e flabellate non lo sono"));
    if (!t.fruitColour.isEmpty() && t.fruit == Fruit::Unknown)
        return refuse(QStringLiteral("Colorefrutto"), QStringLiteral("Colorefrutto senza Frutto: indicare anche il tipo di frutto"));
    // The error names Portamento, not Foglie or Infiorescenza, even though removing those is the
    // advice given.
    if (t.form == GrowthForm::Alga && (t.leaves != LeafComposition::Unknown || t.inflorescence != Inflorescence::Unknown))
        return refuse(QStringLiteral("Portamento"), QStringLiteral("un'alga non ha foglie né fiori: togliere Foglie e Infiorescenza"));
    if (t.form == GrowthForm::Alga && t.root != RootKind::Unknown)
        return refuse(QStringLiteral("Radice"), QStringLiteral("un'alga non ha radici, ma un disco di adesione: togliere Radice"));
    // A bulb is also allowed when the form is Unknown, so a sheet without Portamento may still
    // state it.
    if (t.root == RootKind::Bulb && t.form != GrowthForm::Herb && t.form != GrowthForm::Unknown)
        return refuse(QStringLiteral("Radice"), QStringLiteral("un bulbo è di un'erba: alberi, arbusti, suffrutici e rampicanti non ne hanno"));
    if (t.crown != CrownShape::Unknown && t.form != GrowthForm::Tree)
        return refuse(QStringLiteral("Chioma"), QStringLiteral("la chioma si dice soltanto di un albero"));
    if (t.bark != Bark::Unknown && t.form != GrowthForm::Tree)
        return refuse(QStringLiteral("Corteccia"), QStringLiteral("la corteccia si dice soltanto del tronco di un albero"));
    if (t.crown != CrownShape::Unknown && t.leafShape == LeafShape::Scale)
        return refuse(QStringLiteral("Chioma"),
                      QStringLiteral("le foglie squamiformi hanno la loro chioma a colonna: Chioma non si scrive"));
    // Lipped and papilionaceous corollas are refused when there are no petals or when the
    // inflorescence is a catkin or a cone.
    const bool sideView = t.corolla == Corolla::Lipped || t.corolla == Corolla::Papilionaceous;
    if (sideView && (t.petals == 0 || t.inflorescence == Inflorescence::Catkin || t.inflorescence == Inflorescence::Cone))
        return refuse(QStringLiteral("Corolla"), QStringLiteral("Corolla vuole fiori con petali: non amenti, coni o fiori senza petali"));
    // Operculum requires Petali 0, but Petali 0 on its own does not require an operculum.
    if (t.corolla == Corolla::Operculum && t.petals != 0)
        return refuse(QStringLiteral("Corolla"), QStringLiteral("l'opercolo è dei fiori che si aprono senza petali: vuole anche Petali: 0"));
    // Fogliefioriti needs Formafoglie as well and must differ from it; "ovate" in both is refused
    // by the next rule.
    if (t.fertileLeafShape != LeafShape::Unknown && t.leafShape == LeafShape::Unknown)
        return refuse(QStringLiteral("Fogliefioriti"), QStringLiteral("Fogliefioriti vuole anche Formafoglie, la forma delle altre foglie"));
    if (t.fertileLeafShape != LeafShape::Unknown && t.fertileLeafShape == t.leafShape)
        return refuse(QStringLiteral("Fogliefioriti"), QStringLiteral("Fogliefioriti si scrive solo se differisce da Formafoglie"));
    return true;
}

} // namespace content
