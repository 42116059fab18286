/*
 * Keeps one zoom level for the whole program and emits changed() only when setLevel() actually
 * moves it.
 */
#include "shell/kit/Zoom.h"

#include "shell/kit/DisplayScale.h"

#include <algorithm>

namespace shell {

Zoom &Zoom::instance()
{
    static Zoom zoom;
    return zoom;
}

void Zoom::setLevel(qreal level)
{
    level = std::clamp(level, scale::kSmallestZoom, scale::kLargestZoom);
    if (qFuzzyCompare(level, m_level))
        return;
    m_level = level;
    emit changed();
}

} // namespace shell
