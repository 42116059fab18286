#pragma once
// The tests' one way to the plant window's controls and form-level
// variables, which are the window's own.
#include "archive/FrmFoglioPrincipale.h"

namespace archive {

struct PlantWindowTestAccess {
    static PlantWindowControls &controls(frm_foglioprincipale &window) { return window; }
};

} // namespace archive
