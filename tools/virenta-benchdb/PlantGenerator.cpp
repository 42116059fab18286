/*
 * Produces a list of fake plant records from one 64-bit seed, where the same seed gives the same
 * draws. generate builds each plant field by field from the word tables above. It uses latinName
 * and a set of names already seen to keep Latin names nearly unique, and word, sentence and text
 * to build prose of a chosen length. Every helper advances the same m_state, so the plants depend
 * on the exact sequence and number of draws: adding, removing or reordering a draw changes every
 * plant after it for the same seed.
 */
#include "PlantGenerator.h"

#include <QSet>
#include <QStringList>

namespace {

const QStringList kGenera = {
    "Achillea", "Aesculus", "Allium", "Aloe", "Althaea", "Angelica", "Arctium", "Arnica", "Artemisia",
    "Berberis", "Betula", "Calendula", "Capsella", "Carduus", "Centaurea", "Chelidonium", "Cichorium",
    "Crataegus", "Cynara", "Echinacea", "Equisetum", "Eucalyptus", "Foeniculum", "Fumaria", "Gentiana",
    "Ginkgo", "Glycyrrhiza", "Hedera", "Hypericum", "Hyssopus", "Juniperus", "Lavandula", "Leonurus",
    "Malva", "Matricaria", "Melissa", "Mentha", "Ocimum", "Origanum", "Passiflora", "Plantago",
    "Primula", "Rosmarinus", "Rubus", "Ruta", "Salvia", "Sambucus", "Silybum", "Solidago", "Tanacetum",
    "Taraxacum", "Thymus", "Tilia", "Urtica", "Vaccinium", "Valeriana", "Verbascum", "Verbena", "Viola",
    "Zea",
};
const QStringList kEpithets = {
    "officinalis", "vulgaris", "montana", "sylvestris", "arvensis", "alba", "nigra", "major", "minor",
    "angustifolia", "latifolia", "millefolium", "perforatum", "recutita", "piperita", "canina",
    "glabra", "lanceolata", "dioica", "repens", "serpyllum", "lutea", "sativa", "graveolens",
    "cordata", "platyphyllos", "europaea", "italica", "alpina", "maritima", "odorata", "tomentosa",
    "virgaurea", "marianum", "hippocastanum", "biloba", "purpurea", "incana", "pratensis", "mays",
};
const QStringList kVarieties = {"alpestris", "glabrata", "hirsuta", "minima", "robusta", "pallida", "rubra", "nana"};
const QStringList kFamilies = {
    "Asteraceae", "Lamiaceae", "Apiaceae", "Rosaceae", "Fabaceae", "Brassicaceae", "Malvaceae",
    "Ericaceae", "Gentianaceae", "Hypericaceae", "Plantaginaceae", "Urticaceae", "Tiliaceae",
    "Valerianaceae", "Papaveraceae", "Liliaceae", "Poaceae", "Cupressaceae", "Betulaceae", "Violaceae",
};
const QStringList kTastes = {"amaro", "dolce", "piccante", "acre", "salato", "aspro", "astringente", "aromatico", "insipido"};
const QStringList kParts = {"radice", "foglie", "fiori", "semi", "corteccia", "frutti", "sommità fiorite",
                            "rizoma", "bulbo", "gemme", "stimmi", "pianta intera"};
const QStringList kElements = {"TERRA YIN", "TERRA YANG", "METALLO YIN", "METALLO YANG", "FUOCO YIN",
                               "FUOCO YANG", "LEGNO YIN", "LEGNO YANG", "ACQUA YIN", "ACQUA YANG"};
const QStringList kElementNames = {"Terra", "Metallo", "Fuoco", "Legno", "Acqua"};
const QStringList kCommon = {
    "erba", "fiore", "radice", "cardo", "menta", "malva", "viola", "rosa", "salvia", "timo", "tiglio",
    "bosso", "ortica", "assenzio", "genziana", "tarassaco", "camomilla", "piantaggine", "sambuco",
};
const QStringList kCommonAdj = {"selvatica", "comune", "dei prati", "di montagna", "odorosa", "maggiore",
                                "minore", "bianca", "nera", "dorata", "romana", "dei boschi"};
// Words of herbal texts, and syllables for words that only look Italian.
const QStringList kWords = {
    "infuso", "decotto", "tintura", "estratto", "olio", "essenziale", "foglie", "radice", "fiori",
    "azione", "antinfiammatoria", "diuretica", "digestiva", "sedativa", "spasmolitica", "tonica",
    "depurativa", "cicatrizzante", "emolliente", "espettorante", "astringente", "febbrifuga",
    "dello", "della", "delle", "degli", "nel", "nella", "con", "per", "il", "la", "le", "gli", "un",
    "una", "e", "o", "in", "si", "non", "anche", "come", "dopo", "prima", "dei", "pasti", "giorno",
    "tre", "volte", "tazza", "acqua", "calda", "fegato", "stomaco", "intestino", "reni", "polmoni",
    "cuore", "sangue", "calore", "umidità", "vento", "freddo", "secchezza", "energia", "Qi", "Yin",
    "Yang", "milza", "tosse", "febbre", "dolore", "gonfiore", "insonnia", "ansia", "circolazione",
    "flavonoidi", "tannini", "mucillagini", "saponine", "alcaloidi", "glucosidi", "resine",
    "vitamine", "sali", "minerali", "acido", "cumarine", "amari", "principi", "attivi", "gocce",
};
const QStringList kSyllables = {"ra", "ce", "li", "to", "mo", "ne", "si", "va", "gi", "lo", "pe", "ta",
                                "ri", "co", "na", "de", "so", "fi", "bu", "za", "gna", "glio", "sce", "chi"};

} // namespace

// The multiply wraps modulo 2^64, and the +1 makes seed 0 start from state 1, since a xorshift
// state of zero would stay zero forever.
PlantGenerator::PlantGenerator(uint64_t seed) : m_state(seed * 0x9e3779b97f4a7c15ull + 1) {}

uint32_t PlantGenerator::next()
{
    // xorshift64*: small, fast and the same everywhere.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    // Returns the upper 32 bits of the multiplied value; m_state itself keeps the unmultiplied
    // state for the next step.
    return uint32_t((m_state * 0x2545f4914f6cdd1dull) >> 32);
}

int PlantGenerator::between(int low, int high)
{
    // Inclusive range by modulo: between(2, 4) takes next() % 3 and adds 2. Needs high >= low, so
    // pick needs a non-empty list.
    return low + int(next() % uint32_t(high - low + 1));
}

// Rolls 1..100, so chance(0) is never true, chance(100) is always true, and chance(15) holds for
// 15 of the 100 outcomes.
bool PlantGenerator::chance(int percent) { return between(1, 100) <= percent; }

QString PlantGenerator::word()
{
    // Three times in four this returns a real herbal word. Otherwise it joins 2 to 4 syllables,
    // such as "ra" + "glio" + "ne" giving "raglione".
    if (chance(75))
        return pick(kWords);
    QString w;
    for (int i = between(2, 4); i > 0; --i)
        w += pick(kSyllables);
    return w;
}

QString PlantGenerator::sentence(int minWords, int maxWords)
{
    QStringList words;
    for (int i = between(minWords, maxWords); i > 0; --i)
        words << word();
    QString s = words.join(QLatin1Char(' '));
    // Capitalises the first letter. s is never empty, because every word() is non-empty and the
    // callers ask for at least four words.
    s[0] = s[0].toUpper();
    // 85% of sentences end with a full stop and the rest with a semicolon.
    return s + (chance(85) ? QStringLiteral(".") : QStringLiteral(";"));
}

QString PlantGenerator::text(int minChars, int maxChars)
{
    const int target = between(minChars, maxChars);
    QString t;
    // Adds whole sentences until the target is reached, so the text usually overshoots it. A
    // target of 0 returns an empty string.
    while (t.size() < target) {
        // Sentences after the first are joined by a space or, 15% of the time, by a CRLF line
        // break.
        if (!t.isEmpty())
            t += chance(15) ? QStringLiteral("\r\n") : QStringLiteral(" ");
        t += sentence(4, 18);
    }
    // Overshoot past maxChars is cut back to a word boundary. With maxChars 120 and 131 chars,
    // truncating leaves 119, a last space at 112 keeps 112 chars, and the added full stop gives
    // 113. With no space left, qMax keeps one character.
    if (t.size() > maxChars) {
        t.truncate(maxChars - 1);
        t = t.left(qMax(1, int(t.lastIndexOf(QLatin1Char(' '))))) + QLatin1Char('.');
    }
    return t;
}

QString PlantGenerator::latinName()
{
    return pick(kGenera) + QLatin1Char(' ') + pick(kEpithets);
}

QVector<fixtures::Plant> PlantGenerator::generate(int count)
{
    QVector<fixtures::Plant> plants;
    plants.reserve(count);
    QSet<QString> latinNames;
    // IDs run from 1, and i also makes the " f. N" suffix distinct from any earlier name.
    for (int i = 1; i <= count; ++i) {
        QString latin = latinName();
        // Mostly unique: a variety or a numbered form tells twins apart,
        // but a few duplicates stay, as in real collections.
        if (latinNames.contains(latin) && !chance(2)) {
            latin += QStringLiteral(" var. ") + pick(kVarieties);
            if (latinNames.contains(latin))
                latin += QStringLiteral(" f. %1").arg(i);
        }
        latinNames.insert(latin);
        fixtures::Plant p;
        p.ID = QString::number(i);
        // Each chance() is rolled before the picks it guards, and std::nullopt leaves the field
        // null.
        p.Nomevolgare = chance(95) ? fixtures::Value(pick(kCommon) + QLatin1Char(' ') + pick(kCommonAdj)) : std::nullopt;
        p.Nomelatino = latin;
        p.Famiglia = pick(kFamilies);
        p.Habitat = chance(90) ? fixtures::Value(text(30, 120)) : std::nullopt;
        // Half the plants get two tastes, and the two picks may be the same taste.
        p.Sapore = chance(50) ? pick(kTastes) : pick(kTastes) + QStringLiteral(", ") + pick(kTastes);
        p.Partiusate = chance(60) ? pick(kParts) : pick(kParts) + QStringLiteral(", ") + pick(kParts);
        p.Principiattivi = text(200, 1500);
        p.Elementoprincipale = pick(kElements);
        p.Elementisecondari = chance(80) ? fixtures::Value(pick(kElementNames) + QStringLiteral(", ") + pick(kElementNames))
                                         : std::nullopt;
        p.Proprieta = text(300, 3000);
        p.Indicazioni = text(300, 3000);
        p.Posologia = text(100, 800);
        p.TCM = chance(70) ? fixtures::Value(text(200, 2000)) : std::nullopt;
        // The path comes from the Latin name, so "Salvia officinalis var. rubra f. 12" becomes
        // "salvia_officinalis_var_rubra_f_12".
        p.path = latin.toLower().replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('.'), QString());
        plants.append(p);
    }
    return plants;
}
