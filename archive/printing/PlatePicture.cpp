#include "archive/printing/PlatePicture.h"

#include "archive/ContentPaths.h"
#include "platform/files/RegularFile.h"

#include <QBuffer>
#include <QImageReader>

namespace printing {

namespace {
constexpr qint64 kMaxPlateFileBytes = 64 * 1024 * 1024;
}

QImage loadPlate(const QString &contentDir, const QString &photoName, int maxWidth)
{
    if (photoName.isEmpty())
        return {};
    const QString path = archive::photoPath(contentDir, photoName);
    if (path.isEmpty())
        return {};
    files::FileRead file = files::readRegularFile(path, kMaxPlateFileBytes);
    if (!file.ok())
        return {};
    QBuffer buffer(&file.data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // A photo larger than the print needs is scaled while it is decoded:
    // the PDF carries what the paper shows, not the camera's pixels.
    const QSize size = reader.size();
    if (size.isValid() && size.width() > maxWidth)
        reader.setScaledSize(size.scaled(maxWidth, size.height(), Qt::KeepAspectRatio));
    return reader.read();
}

} // namespace printing
