#pragma once
// Where a window lays its controls, in pixels of its client area: one table
// per window. The window builds itself from its table; the tests and the
// picture checks read the same table, flattened to places by control name.
#include "shell/kit/WindowId.h"

#include <QList>
#include <QRect>
#include <QString>

namespace shell {

// A hot spot over a painted caption or button of the window's picture.
struct HotSpotPlace {
    QRect rect;
    const char *accessibleName = nullptr; // what the painted button says (UTF-8)
    const char *toolTip = nullptr;
};

// One control of a window by its object name.
struct Place {
    QString control;
    QRect rect;             // within parent
    bool hotSpot = false;
    QString parent = {};    // the control it lies in; empty: the window
};

struct WindowLayout {
    WindowId window;
    QString picture;        // the background picture, empty for none
    QList<Place> places;

    // The place of a control (of the window itself, when parent is empty);
    // a null rectangle for a control the table does not hold.
    QRect rectOf(const QString &control) const
    {
        for (const Place &p : places)
            if (p.control == control)
                return p.rect;
        return {};
    }
};

} // namespace shell
