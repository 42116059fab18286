#pragma once
// The tests' one way to the plant window's controls and form-level
// variables, which are the window's own.
#include "archive/plantwindow/PlantWindow.h"

namespace archive {

struct PlantWindowTestAccess {
    static PlantWindowControls &controls(PlantWindow &window) { return window; }
};

} // namespace archive
