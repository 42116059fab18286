// virenta-screenshot OUTDIR [--hotspots]
// Draws every picture compiled into the program at 100% and at 200% into
// OUTDIR as <name>@1x.png and <name>@2x.png. With --hotspots it also writes
// for each window <name>-hotspots.png (hot spots outlined in red, the
// places of boxes and panels in blue) and <name>-boxes.png (the boxes and
// panels filled in their grey, as the window shows them).
#include "content/pictures/Pictures.h"
#include "testsupport/WindowHotSpots.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

bool save(const QImage &image, const QString &file, QTextStream &out)
{
    if (!image.save(file, "PNG")) {
        out << "impossibile scrivere " << file << "\n";
        return false;
    }
    out << file << "\n";
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs no screen: without a display, draw off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool hotspots = args.removeAll(QStringLiteral("--hotspots")) > 0;
    QTextStream out(stdout);
    if (args.size() != 1) {
        out << "uso: virenta-screenshot CARTELLA [--hotspots]\n";
        return 2;
    }
    const QDir dir(args.first());
    if (!QDir().mkpath(dir.path())) {
        out << "impossibile creare " << dir.path() << "\n";
        return 1;
    }

    bool ok = true;
    for (const QString &root : {QStringLiteral(":/pictures"), QStringLiteral(":/cursors")}) {
        QDirIterator it(root, {QStringLiteral("*.svg")}, QDir::Files);
        while (it.hasNext()) {
            const QString resource = it.next();
            const QSize size = QSvgRenderer(resource).defaultSize();
            const QString base = QFileInfo(resource).completeBaseName();
            for (int scale : {1, 2}) {
                QImage image = pictures::renderImage(resource, size, scale);
                image.setDevicePixelRatio(1);
                ok &= save(image, dir.filePath(QStringLiteral("%1@%2x.png").arg(base).arg(scale)), out);
            }
        }
    }

    if (hotspots) {
        for (const picturetest::WindowPicture &w : picturetest::windowPictures()) {
            QSvgRenderer svg(pictures::path(w.picture));
            QImage image = pictures::renderImage(w.picture, svg.defaultSize(), 1);
            image.setDevicePixelRatio(1);
            QPainter p(&image);
            p.setPen(QPen(QColor(0, 90, 255), 1, Qt::DashLine));
            for (const auto &c : w.clear)
                p.drawRect(QRectF(c.rect).adjusted(0.5, 0.5, -0.5, -0.5));
            p.setPen(QPen(Qt::red, 1));
            for (const auto &h : w.hotSpots)
                p.drawRect(QRectF(h.rect).adjusted(0.5, 0.5, -0.5, -0.5));
            p.end();
            const QString base = QFileInfo(w.picture).completeBaseName();
            ok &= save(image, dir.filePath(base + QStringLiteral("-hotspots.png")), out);

            QImage boxes = pictures::renderImage(w.picture, svg.defaultSize(), 2);
            boxes.setDevicePixelRatio(1);
            QPainter b(&boxes);
            b.scale(2, 2);
            for (const auto &c : w.clear)
                b.fillRect(c.rect, QColor(224, 224, 224));
            b.end();
            ok &= save(boxes, dir.filePath(base + QStringLiteral("-boxes.png")), out);
        }
    }
    return ok ? 0 : 1;
}
