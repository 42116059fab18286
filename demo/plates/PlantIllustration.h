#pragma once
// The plates of jpg/: a botanical illustration drawn from the plant's own
// facts on its sheet (growth form, height, leaves, inflorescence, flower
// and fruit colours, parts used). What the sheet leaves out is drawn in a
// neutral way; only free proportions come from a hash of the name, so the
// same sheet always gives the same picture. Nothing is copied from a
// photograph, and the plate says it is an illustration.
#include "demo/PlantSource.h"

#include <QImage>

namespace content {

constexpr int kPlateWidth = 600;
constexpr int kPlateHeight = 450;

QImage drawPlantPlate(const Plant &plant);

} // namespace content
