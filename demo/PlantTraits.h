#pragma once
// What a botanical illustrator needs to know about a plant, as the sheet
// states it in optional fields that never reach the database: growth form
// and height, the leaves, the inflorescence, flower colour, the fruit.
// A field left out stays Unknown and the plate draws a neutral default.
#include <QString>
#include <QStringList>

namespace content {

enum class GrowthForm { Unknown, Tree, Shrub, Subshrub, Herb, Climber, Alga };
enum class LifeSpan { Unknown, Perennial, Biennial, Annual };
enum class LeafComposition { Unknown, Simple, Pinnate, Palmate, Ternate };
enum class LeafShape {
    Unknown, Linear, Lanceolate, Elliptic, Ovate, Obovate, Cordate, Reniform, Spatulate, Orbicular,
    Rhombic, Needle, Scale, PalmatelyLobed, PalmatelyDivided, Pinnatifid, Pinnatisect, Laciniate,
    Filiform, Fan
};
enum class LeafMargin { Unknown, Entire, Toothed, Serrate, Crenate, Lobed, Spiny, Ciliate };
enum class LeafArrangement { Unknown, Alternate, Opposite, Whorled, BasalRosette };
// Umbel is the simple umbel (garlic, ivy, cowslip); CompoundUmbel carries
// umbellets on its rays (fennel). TasselAndEars is maize's pair: the male
// panicle on top, the female ears with their silk in the leaf axils.
enum class Inflorescence {
    Unknown, Solitary, Axillary, Umbel, CompoundUmbel, Head, GlobularHead, LargeGlobularHead, Spike, Raceme,
    Catkin, Panicle, Cyme, BractedCyme, Corymb, Verticillaster, Cone, TasselAndEars
};
enum class Fruit {
    Unknown, Berry, Drupe, Capsule, Achene, Cremocarp, GlobularCremocarp, Legume, Silicle, Caryopsis, Hip,
    Hesperidium, Pepo, Galbulus, Cone, Acorn
};
// What grows under the soil.
enum class RootKind { Unknown, Taproot, Rhizome, Bulb, Tuber, Fibrous };
// The green of the foliage, where it is not the common mid green.
enum class LeafTint { Unknown, Light, Mid, Dark, GreyGreen, Glaucous, Silvery };
// The colour of a tree's bark where it is what one recognises the tree by:
// the birch's white, the olive's grey, the Scots pine's red-brown.
enum class Bark { Unknown, White, Grey, Reddish };
// The outline of a broad-leaved tree's crown.
enum class CrownShape { Unknown, Round, Ovoid, Spreading, Weeping, Irregular };
// A corolla that is not radial and open: two lips (the mints and sages),
// the standard, wings and keel of the pea flower, or a cap that falls as
// the flower opens, leaving only its stamens (eucalyptus).
enum class Corolla { Unknown, Lipped, Papilionaceous, Operculum };

struct PlantTraits {
    GrowthForm form = GrowthForm::Unknown;
    LifeSpan lifeSpan = LifeSpan::Unknown;
    bool woodyClimber = false; // "rampicante legnoso": ivy, the vine
    bool creeping = false;     // "strisciante": stems lying on the ground
    bool succulent = false;    // "succulenta": thick, fleshy leaves (aloe)
    double minHeightCm = 0; // 0 when the height is not given
    double maxHeightCm = 0;
    LeafComposition leaves = LeafComposition::Unknown;
    LeafShape leafShape = LeafShape::Unknown;
    LeafMargin leafMargin = LeafMargin::Unknown;
    LeafArrangement arrangement = LeafArrangement::Unknown;
    Inflorescence inflorescence = Inflorescence::Unknown;
    bool onScape = false;      // "su scapo": borne on a stalk of its own from the base (ginger)
    QStringList flowerColours; // palette names, at most two: petals, then eye or markings
    int petals = -1;           // -1: not stated; 0: no petals, a tuft of stamens (eucalyptus)
    Fruit fruit = Fruit::Unknown;
    QString fruitColour;       // palette name, or empty
    RootKind root = RootKind::Unknown;
    LeafTint leafTint = LeafTint::Unknown;
    CrownShape crown = CrownShape::Unknown;
    Bark bark = Bark::Unknown;
    Corolla corolla = Corolla::Unknown;
    // The blade of the leaves on flowering shoots, where it differs (ivy's
    // entire ovate leaves above its lobed ones); Unknown when it does not.
    LeafShape fertileLeafShape = LeafShape::Unknown;

    // The growth form and height as the sheet wrote them, for the plate's caption.
    QString habitText;
    QString heightText;

    bool hasHeight() const { return maxHeightCm > 0; }
    double typicalHeightCm() const { return (minHeightCm + maxHeightCm) / 2; }
    bool isWoody() const { return form == GrowthForm::Tree || form == GrowthForm::Shrub || form == GrowthForm::Subshrub; }
    bool hasWoodyStem() const { return isWoody() || woodyClimber; }
};

// The optional fields in the order the format description lists them.
const QStringList &traitFieldNames();
// The colour names a sheet may use for flowers and fruits.
const QStringList &paletteNames();

// Reads one field's value into `traits`; false with an Italian reason
// (without file or line: the caller adds them).
bool parseTrait(const QString &field, const QString &value, PlantTraits *traits, QString *why);
// Checks between fields, once the whole sheet is read; `field` names the
// field at fault, so the message can point at its line.
bool checkTraits(const PlantTraits &traits, QString *why, QString *field);

} // namespace content
