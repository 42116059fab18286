#pragma once
// The parts of the plant the herbalist uses, read from the sheet's
// "Partiusate" text, for the plate's detail panels.
#include "demo/PlantTraits.h"

#include <QString>
#include <QVector>

namespace content {

enum class UsedPart { Root, Rhizome, Bulb, Bark, Leaf, Flower, FloweringTop, AerialPart, Fruit, Seed, Stigmas };

// The parts in the order the text names them, each once; a root named
// together with a rhizome or stolons counts once (the rhizome drawing
// shows its roots). Words in brackets are remarks and are skipped.
QVector<UsedPart> usedPartsOf(const QString &partsUsed);
// What the parts used tell of the plant's underground organ: a rhizome
// (also named as stolons) or a bulb; Unknown when they name neither.
RootKind rootKindNamedIn(const QString &partsUsed);
// The caption of a detail panel: "radice", "sommità fiorita"...
QString usedPartName(UsedPart part);

} // namespace content
