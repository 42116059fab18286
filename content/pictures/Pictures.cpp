/*
 * Turns picture names into resource paths and draws SVG or raster pictures at a device size,
 * either as a plain image or as a cached screen pixmap. The cached path first looks for a copy the
 * build drew ahead of time at that exact size, and only draws the picture itself when no such copy
 * exists. Cursors reuse that cached drawing at pixel ratio 1 and map the design hot spot onto the
 * larger picture.
 */
#include "pictures/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QScreen>
#include <QSvgRenderer>
#include <QtMath>

namespace pictures {

QString path(const QString &name)
{
    // A leading ':' or '/' means a resource or absolute file path, which is used unchanged.
    if (name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('/')))
        return name;
    return QStringLiteral(":/pictures/") + name;
}

QImage renderImage(const QString &name, QSize size, qreal dpr)
{
    const QString file = path(name);
    // Failing checks give a null image: an empty name, an empty size, a non-positive dpr or a file
    // that does not exist.
    if (name.isEmpty() || size.isEmpty() || dpr <= 0 || !QFile::exists(file))
        return {};
    // The size is in device pixels: for example 100x50 at dpr 1.5 gives 150x75, rounded by toSize.
    const QSize device = (QSizeF(size) * dpr).toSize();
    QImage image;
    if (file.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(file);
        if (!renderer.isValid())
            return {};
        image = QImage(device, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The SVG is stretched to fill the whole device rectangle over a transparent background,
        // so its aspect follows the requested size.
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
    } else {
        QImageReader reader(file);
        // The reader decodes straight to the device size instead of decoding at full size and
        // scaling afterwards.
        reader.setScaledSize(device);
        image = reader.read();
        if (image.isNull())
            return {};
    }
    // Setting the ratio lets painters place the image at its logical size while keeping every
    // device pixel.
    image.setDevicePixelRatio(dpr);
    return image;
}

namespace {

// The copy the build drew of a stored picture at exactly this device size
// (":/drawn/<name>-<width>x<height>.rgba", bare premultiplied RGBA bytes,
// stored uncompressed), or a null image. The image is read in place from
// the program's own data.
QImage drawnAhead(const QString &name, QSize device)
{
    const QString file = path(name);
    static const QString stored = QStringLiteral(":/pictures/");
    // Copies drawn ahead exist only for stored SVGs under ":/pictures/".
    if (!file.startsWith(stored) || !file.endsWith(QLatin1String(".svg")))
        return {};
    // For example, "a.svg" at 150x75 looks for ":/drawn/a-150x75.rgba".
    const QResource drawn(QStringLiteral(":/drawn/%1-%2x%3.rgba")
                              .arg(file.mid(stored.size()).chopped(4))
                              .arg(device.width())
                              .arg(device.height()));
    const qint64 bytes = qint64(device.width()) * device.height() * 4;
    // The resource bytes must be the raw pixels themselves: 150x75 needs exactly 45,000
    // uncompressed bytes.
    if (!drawn.isValid() || drawn.compressionAlgorithm() != QResource::NoCompression || drawn.size() != bytes)
        return {};
    // The image wraps the resource bytes without copying them, using a row stride of width * 4.
    return QImage(drawn.data(), device.width(), device.height(), device.width() * 4,
                  QImage::Format_RGBA8888_Premultiplied);
}

} // namespace

QPixmap render(const QString &name, QSize size, qreal dpr)
{
    if (name.isEmpty() || size.isEmpty() || dpr <= 0)
        return {};
    const QSize device = (QSizeF(size) * dpr).toSize();
    // The key holds the resolved path and the device size, so a bare name and its ":/pictures/"
    // path share one entry.
    const QString key = QStringLiteral("virenta:%1:%2x%3")
                            .arg(path(name)).arg(device.width()).arg(device.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImage drawn = drawnAhead(name, device);
    if (!drawn.isNull()) {
        drawn.setDevicePixelRatio(dpr);
        pixmap = QPixmap::fromImage(drawn); // a copy: the pixels are the program's read-only data
        QPixmapCache::insert(key, pixmap);
        return pixmap;
    }
    // A failed draw is not cached, so the next call tries again.
    pixmap = QPixmap::fromImage(renderImage(name, size, dpr));
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QCursor cursor(const QString &name, QPoint hotSpot, Qt::CursorShape fallback, qreal deviceScale)
{
    const QString file = name.startsWith(QLatin1Char(':')) || name.startsWith(QLatin1Char('/'))
                             ? name : QStringLiteral(":/cursors/") + name;
    // A zero, negative or NaN scale falls back to 1.
    if (!(deviceScale > 0))
        deviceScale = 1.0;
    // For example, a scale of 1.5 gives a 48-pixel side.
    const int side = qMax(1, qRound(32 * deviceScale));
    const QPixmap picture = render(file, QSize(side, side), 1.0);
    if (picture.isNull())
        return QCursor(fallback);
    // The hot spot on the same point of the picture drawn larger: the first
    // device pixel that lies wholly in the design pixel.
    auto device = [&](int design) { return qBound(0, qCeil(design * deviceScale - 1e-9), side - 1); };
    // For example, hot spot (12, 1) at 1.5 maps to (18, 2), clamped to 0..side-1; the tiny epsilon
    // keeps an exact product such as 18 from rounding up to 19.
    return QCursor(picture, device(hotSpot.x()), device(hotSpot.y()));
}

QCursor cursor(const QString &name, QPoint hotSpot, Qt::CursorShape fallback)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the ratio is 1.
    return cursor(name, hotSpot, fallback, screen ? screen->devicePixelRatio() : 1.0);
}

QCursor handCursor(qreal deviceScale)
{
    return cursor(QStringLiteral("mano.svg"), QPoint(12, 1), Qt::PointingHandCursor, deviceScale);
}

QCursor openHandCursor(qreal deviceScale)
{
    return cursor(QStringLiteral("mano_aperta.svg"), QPoint(16, 14), Qt::OpenHandCursor, deviceScale);
}

QCursor handCursor()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return handCursor(screen ? screen->devicePixelRatio() : 1.0);
}

QCursor openHandCursor()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return openHandCursor(screen ? screen->devicePixelRatio() : 1.0);
}

} // namespace pictures
