// virenta-picture-png PICTURE OUTPUT.png WIDTH HEIGHT [SCALE]
// Draws one of the program's pictures (a resource name such as
// "menu_principale.svg", a ":/..." resource path or an SVG file) to a PNG of
// WIDTH x HEIGHT pixels times SCALE. An OUTPUT ending in ".rgba" gets the
// bare pixels instead, premultiplied R, G, B, A bytes row after row: the
// copies the program shows without decoding anything (Pictures.cpp).
#include "content/pictures/Pictures.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char **argv)
{
    // Drawing needs no screen: without a display, draw off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 5 || args.size() > 6) {
        err << "uso: virenta-picture-png IMMAGINE USCITA.png LARGHEZZA ALTEZZA [SCALA]\n";
        return 2;
    }
    bool okW = false, okH = false, okS = true;
    const int w = args[3].toInt(&okW);
    const int h = args[4].toInt(&okH);
    const qreal scale = args.size() == 6 ? args[5].toDouble(&okS) : 1.0;
    if (!okW || !okH || !okS || w <= 0 || h <= 0 || scale <= 0 || scale > 8) {
        err << "dimensioni non valide\n";
        return 2;
    }
    QImage image = pictures::renderImage(args[1], QSize(w, h), scale);
    if (image.isNull()) {
        err << "immagine non trovata o non leggibile: " << args[1] << "\n";
        return 1;
    }
    image.setDevicePixelRatio(1.0);
    if (args[2].endsWith(QLatin1String(".rgba"))) {
        image = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        QFile out(args[2]);
        const qsizetype rowBytes = qsizetype(image.width()) * 4;
        bool written = out.open(QIODevice::WriteOnly);
        for (int y = 0; written && y < image.height(); ++y)
            written = out.write(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes) == rowBytes;
        if (!written || !out.flush()) {
            err << "impossibile scrivere " << args[2] << "\n";
            return 1;
        }
        return 0;
    }
    if (!image.save(args[2], "PNG")) {
        err << "impossibile scrivere " << args[2] << "\n";
        return 1;
    }
    return 0;
}
