#pragma once
// The plant pages of html/: one HTML5 page per plant (XHTML-compatible
// syntax, so any XML reader can check it), UTF-8, with the sheet's fields
// and the plant's plate from ../jpg/.
#include "demo/PlantSource.h"

#include <QString>

namespace content {

QString plantPageHtml(const Plant &plant);
// The page the eight plants without a page of their own lead to.
QString missingPageHtml();
QString htmlEscape(const QString &text);

} // namespace content
