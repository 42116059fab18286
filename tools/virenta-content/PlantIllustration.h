#pragma once
// The plates of jpg/: a botanical illustration drawn from the plant's own
// data, the same picture for the same Latin name and family every time.
// The family chooses the habit (flower heads, umbels, whorls, catkins...)
// and the leaf shapes; a hash of the Latin name chooses proportions and
// the flower colour. Nothing is copied from a photograph.
#include <QImage>
#include <QString>

namespace content {

constexpr int kPlateWidth = 600;
constexpr int kPlateHeight = 450;

QImage drawPlantPlate(const QString &latinName, const QString &commonName, const QString &family);

} // namespace content
