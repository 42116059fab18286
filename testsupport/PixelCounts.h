#pragma once
// Counting what a drawing shows: how many pixels of an image lie within a
// tolerance of a colour, channel by channel (a JPEG's or antialiasing's
// drift stays within it, another colour of the palette does not).
#include <QColor>
#include <QImage>

namespace pixels {

int pixelsNear(const QImage &image, const QColor &colour, int tolerance);

} // namespace pixels
