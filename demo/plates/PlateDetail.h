#pragma once
// Round detail panels in the plate's upper corners showing, enlarged, the
// parts of the plant the herbalist uses.
#include "demo/UsedParts.h"
#include "demo/plates/PlateKit.h"

#include <QVector>

namespace content::plate {

// At most two panels, for the first two parts; none when no part is known.
void drawDetailPanels(QPainter &p, const Look &look, Dice &dice, const QVector<UsedPart> &parts);

} // namespace content::plate
