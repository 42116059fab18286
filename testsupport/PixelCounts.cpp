/*
 * Visits every pixel and counts it when red, green and blue each lie within tolerance of the
 * colour; alpha is ignored.
 */
#include "testsupport/PixelCounts.h"

#include <cstdlib>

namespace pixels {

int pixelsNear(const QImage &image, const QColor &colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance;
        }
    return n;
}

} // namespace pixels
