#include "shell/Pictures.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace shell {

QPixmap renderPicture(const QString &resource, const QSize &size, qreal dpr)
{
    if (resource.isEmpty() || size.isEmpty() || !QFile::exists(resource))
        return {};
    const QSize device = (QSizeF(size) * dpr).toSize();
    const QString key = QStringLiteral("virenta:%1:%2x%3")
                            .arg(resource).arg(device.width()).arg(device.height());
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;

    if (resource.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(resource);
        if (!renderer.isValid())
            return {};
        QImage image(device, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(device)));
        painter.end();
        pixmap = QPixmap::fromImage(image);
    } else {
        QImageReader reader(resource);
        reader.setScaledSize(device);
        const QImage image = reader.read();
        if (image.isNull())
            return {};
        pixmap = QPixmap::fromImage(image);
    }
    pixmap.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace shell
