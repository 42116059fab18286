// The pictures compiled into the program: each window's background paints
// a caption or button under every hot spot the window lays over it, one
// button per hot spot, and leaves plain paper where boxes and panels go.
// The places are the windows' own layout tables.
#include "testsupport/WindowHotSpots.h"
#include "content/pictures/Pictures.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QtMath>
#include <QtTest>

#include <algorithm>
#include <cmath>

using namespace picturetest;

namespace {

QImage renderWindow(QSvgRenderer &svg, const QString &element = QString())
{
    QImage image(svg.viewBox().size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (element.isEmpty())
        svg.render(&p, QRectF(svg.viewBox()));
    else // the element alone, where it lies in the whole picture
        svg.render(&p, element, svg.boundsOnElement(element));
    return image;
}

// Share of the rectangle's pixels where the picture differs clearly from
// its background layer alone: what is painted on top of the ground.
double inkShare(const QImage &full, const QImage &ground, const QRect &r)
{
    const QRect area = r & full.rect();
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor a = full.pixelColor(x, y), b = ground.pixelColor(x, y);
            const int d = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                          + std::abs(a.blue() - b.blue());
            if (d > 60)
                ++ink;
        }
    return double(ink) / (area.width() * area.height());
}

double area(const QRectF &r) { return r.isEmpty() ? 0.0 : r.width() * r.height(); }

const WindowPicture *findWindow(const QString &picture)
{
    static const QList<WindowPicture> all = windowPictures();
    for (const WindowPicture &w : all)
        if (w.picture == picture)
            return &w;
    return nullptr;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void compiledIn_data();
    void compiledIn();
    void everyHotSpotIsChecked_data();
    void everyHotSpotIsChecked();
    void hotSpotCoversPaint_data();
    void hotSpotCoversPaint();
    void paintedButtonUnderOneHotSpot_data();
    void paintedButtonUnderOneHotSpot();
    void searchPanelLeavesPaintedButtonsWhole_data();
    void searchPanelLeavesPaintedButtonsWhole();
    void everyPaintedButtonAnswers_data();
    void everyPaintedButtonAnswers();
    void boxesAndPanelsLieOnPlainPaper_data();
    void boxesAndPanelsLieOnPlainPaper();
    void textUsesInstalledFonts_data();
    void textUsesInstalledFonts();
    void pointersHaveTheirHotSpots();
    void pointerHotSpotOnItsPointAtEveryScale_data();
    void pointerHotSpotOnItsPointAtEveryScale();
    void renderIsSharpAtPixelRatio();
    void drawnAheadMatchesItsSource_data();
    void drawnAheadMatchesItsSource();
    void missingPictureGivesNothing();
};

static const struct { const char *name; int w, h; } kPictures[] = {
    {":/pictures/finestra_piante.svg", 800, 600},
    {":/pictures/menu_principale.svg", 800, 600},
    {":/pictures/menu_associazione.svg", 800, 600},
    {":/pictures/informazioni.svg", 800, 600},
    {":/pictures/bibliografia.svg", 800, 600},
    {":/pictures/visore_elementi.svg", 800, 600},
    {":/pictures/splash.svg", 400, 311},
    {":/pictures/sviluppo.svg", 400, 300},
    {":/pictures/ringraziamenti.svg", 800, 600},
    {":/pictures/copertina.svg", 800, 600},
    {":/pictures/copertina_piccola.svg", 124, 176},
    {":/pictures/pulsante_pagina.svg", 57, 49},
    {":/pictures/foto_mancante.svg", 41, 41},
    {":/pictures/icona.svg", 256, 256},
    {":/pictures/scartino_toolbox.svg", 16, 16},
    {":/cursors/mano.svg", 32, 32},
    {":/cursors/mano_aperta.svg", 32, 32},
};

void TestPictures::compiledIn_data()
{
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    for (const auto &p : kPictures)
        QTest::newRow(p.name) << QString::fromLatin1(p.name) << QSize(p.w, p.h);
}

void TestPictures::compiledIn()
{
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QVERIFY2(QFile(resource).exists(), "not linked into the executable");
    QSvgRenderer svg(resource);
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), size));
    QCOMPARE(svg.defaultSize(), size);
}

void TestPictures::everyHotSpotIsChecked_data()
{
    QTest::addColumn<int>("window");
    for (const shell::WindowLayout &l : windowLayouts())
        QTest::newRow(qPrintable(shell::windowName(l.window))) << int(l.window);
}

void TestPictures::everyHotSpotIsChecked()
{
    QFETCH(int, window);
    const auto id = shell::WindowId(window);
    const QList<shell::WindowLayout> layouts = windowLayouts();
    const shell::WindowLayout *layout = layoutOf(layouts, id);
    QVERIFY(layout);
    // Every hot spot the window lays over its picture is checked against a
    // painted button, or lies on plain paper as a box of its own.
    QStringList checked;
    for (const PaintedUnder &p : paintedButtons())
        if (p.hotSpot.window == id)
            checked << QString::fromLatin1(p.hotSpot.name);
    for (const PlainPaper &p : plainPaper())
        if (p.box.window == id)
            checked << QString::fromLatin1(p.box.name);
    for (const shell::Place &place : layout->places)
        if (place.hotSpot && !layout->picture.isEmpty())
            QVERIFY2(checked.contains(place.control), qPrintable(place.control + QStringLiteral(" is not checked")));
    // And every control the picture data names is in the window's table.
    for (const QString &control : std::as_const(checked))
        QVERIFY2(!layout->rectOf(control).isNull(), qPrintable(control + QStringLiteral(" is not in the table")));
}

void TestPictures::hotSpotCoversPaint_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRect>("rect");
    for (const WindowPicture &w : windowPictures())
        for (const HotSpot &h : w.hotSpots)
            QTest::newRow(qPrintable(w.picture + QLatin1Char(' ') + h.control)) << w.picture << h.shown();
}

void TestPictures::hotSpotCoversPaint()
{
    QFETCH(QString, picture);
    QFETCH(QRect, rect);
    // Rendering each window once is enough for all its hot spots.
    static QHash<QString, QPair<QImage, QImage>> cache;
    if (!cache.contains(picture)) {
        QSvgRenderer svg(pictures::path(picture));
        QVERIFY(svg.isValid());
        QVERIFY2(svg.elementExists(QStringLiteral("background")), "picture has no background layer");
        cache.insert(picture, {renderWindow(svg), renderWindow(svg, QStringLiteral("background"))});
    }
    const auto &[full, ground] = cache[picture];
    const double share = inkShare(full, ground, rect);
    // A painted word covers over a tenth of the rectangle laid over it
    // (bare ground: none); 8% leaves room for font rendering.
    QVERIFY2(share >= 0.08, qPrintable(QStringLiteral("only %1% of the hot spot is painted")
                                          .arg(share * 100, 0, 'f', 1)));
}

void TestPictures::paintedButtonUnderOneHotSpot_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("painted");
    for (const WindowPicture &w : windowPictures())
        for (const HotSpot &h : w.hotSpots)
            QTest::newRow(qPrintable(w.picture + QLatin1Char(' ') + h.painted)) << w.picture << h.control << h.painted;
}

void TestPictures::paintedButtonUnderOneHotSpot()
{
    QFETCH(QString, picture);
    QFETCH(QString, control);
    QFETCH(QString, painted);
    const WindowPicture *window = findWindow(picture);
    QVERIFY(window);
    QSvgRenderer svg(pictures::path(picture));
    QVERIFY2(svg.elementExists(painted), qPrintable(painted + QStringLiteral(" is not in the picture")));
    // Anti-aliased edges may touch a neighbour by a pixel.
    const QRectF button = svg.boundsOnElement(painted).adjusted(1, 1, -1, -1);
    QVERIFY(!button.isEmpty());

    QStringList under;
    QRectF own;
    for (const HotSpot &h : window->hotSpots)
        if (button.intersects(QRectF(h.rect))) {
            under << h.control;
            if (h.control == control)
                own = QRectF(h.shown());
        }
    QVERIFY2(under == QStringList{control},
             qPrintable(QStringLiteral("%1 lies under: %2").arg(painted, under.join(QStringLiteral(", ")))));

    // The hot spot covers the button, roughly centred on it.
    const double covered = area(button & own) / area(button);
    QVERIFY2(covered >= 0.85, qPrintable(QStringLiteral("only %1% of %2 is under its hot spot")
                                            .arg(covered * 100, 0, 'f', 1).arg(painted)));
    const QPointF off = button.center() - own.center();
    QVERIFY2(std::abs(off.x()) <= qMax(4.0, own.width() * 0.15)
                 && std::abs(off.y()) <= qMax(4.0, own.height() * 0.15),
             qPrintable(QStringLiteral("%1 is off the hot spot's centre by (%2, %3)")
                            .arg(painted).arg(off.x()).arg(off.y())));
}

// The plant window's search panel opens over the picture; every painted
// button and logo stays whole beside it, and so can be seen and clicked.
void TestPictures::searchPanelLeavesPaintedButtonsWhole_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("painted");
    for (const HotSpot &h : findWindow(QStringLiteral("finestra_piante.svg"))->hotSpots)
        QTest::newRow(qPrintable(h.painted)) << h.control << h.painted;
}

void TestPictures::searchPanelLeavesPaintedButtonsWhole()
{
    QFETCH(QString, control);
    QFETCH(QString, painted);
    const QRect panel = placeOf(windowLayouts(), {shell::WindowId::PlantWindow, "Frame1"});
    QVERIFY(!panel.isEmpty());
    QSvgRenderer svg(pictures::path(QStringLiteral("finestra_piante.svg")));
    const QRectF button = svg.boundsOnElement(painted).adjusted(1, 1, -1, -1);
    QVERIFY2(!button.intersects(QRectF(panel)), qPrintable(painted + QStringLiteral(" lies under the search panel")));
    for (const HotSpot &h : findWindow(QStringLiteral("finestra_piante.svg"))->hotSpots)
        if (h.control == control)
            QVERIFY2(!h.rect.intersects(panel), qPrintable(control + QStringLiteral(" lies under the search panel")));
}

// The other way round: a round button painted where no hot spot lies looks
// pressable and does nothing.
void TestPictures::everyPaintedButtonAnswers_data()
{
    QTest::addColumn<QString>("picture");
    for (const WindowPicture &w : windowPictures())
        QTest::newRow(qPrintable(w.picture)) << w.picture;
}

void TestPictures::everyPaintedButtonAnswers()
{
    QFETCH(QString, picture);
    const WindowPicture *window = findWindow(picture);
    QVERIFY(window);
    QFile file(pictures::path(picture));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(file.readAll());
    QSvgRenderer svg(source.toUtf8());
    QVERIFY(svg.isValid());
    static const QRegularExpression buttonId(QStringLiteral("id=\"(painted_button_\\d+)\""));
    for (auto m = buttonId.globalMatch(source); m.hasNext();) {
        const QString id = m.next().captured(1);
        const QPointF centre = svg.boundsOnElement(id).center();
        const bool answers = std::any_of(window->hotSpots.cbegin(), window->hotSpots.cend(),
                                         [&](const HotSpot &h) { return QRectF(h.rect).contains(centre); });
        QVERIFY2(answers, qPrintable(QStringLiteral("the button painted at (%1, %2) lies under no hot spot")
                                         .arg(centre.x()).arg(centre.y())));
    }
}

void TestPictures::boxesAndPanelsLieOnPlainPaper_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QRect>("rect");
    for (const WindowPicture &w : windowPictures())
        for (const ClearArea &c : w.clear)
            QTest::newRow(qPrintable(w.picture + QLatin1Char(' ') + c.control)) << w.picture << c.rect;
}

void TestPictures::boxesAndPanelsLieOnPlainPaper()
{
    QFETCH(QString, picture);
    QFETCH(QRect, rect);
    const WindowPicture *window = findWindow(picture);
    QVERIFY(window);
    QSvgRenderer svg(pictures::path(picture));
    for (const HotSpot &h : window->hotSpots)
        QVERIFY2(!svg.boundsOnElement(h.painted).adjusted(1, 1, -1, -1).intersects(QRectF(rect)),
                 qPrintable(h.painted + QStringLiteral(" is painted where a box goes")));

    const QImage image = renderWindow(svg);
    int darkest = 255, lightest = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const int v = qGray(image.pixel(x, y));
            darkest = qMin(darkest, v);
            lightest = qMax(lightest, v);
        }
    // Light paper, shaded at most gently: text laid on it reads.
    QVERIFY2(darkest >= 190, qPrintable(QStringLiteral("darkest pixel %1").arg(darkest)));
    QVERIFY2(lightest - darkest <= 40, qPrintable(QStringLiteral("shades %1..%2").arg(darkest).arg(lightest)));
}

void TestPictures::textUsesInstalledFonts_data()
{
    compiledIn_data();
}

void TestPictures::textUsesInstalledFonts()
{
    QFETCH(QString, resource);
    QFile file(resource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    const QStringList allowed = {"Liberation Sans", "Liberation Serif", "Liberation Mono", "Comic Neue",
                                 "DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"};
    const QStringList installed = QFontDatabase::families();
    static const QRegularExpression textTag(QStringLiteral("<text\\b[^>]*>"));
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    for (auto it = textTag.globalMatch(svg); it.hasNext();) {
        const QString tag = it.next().captured(0);
        const auto m = family.match(tag);
        QVERIFY2(m.hasMatch(), qPrintable(QStringLiteral("text without a font: ") + tag));
        const QString name = m.captured(1);
        QVERIFY2(allowed.contains(name), qPrintable(name + QStringLiteral(" is not one the set-up installs")));
        QVERIFY2(installed.contains(name), qPrintable(name + QStringLiteral(" is not installed here")));
    }
}

void TestPictures::pointersHaveTheirHotSpots()
{
    // Drawn four times larger, one pointer pixel is a 4 x 4 block.
    const auto opaque = [](const QImage &img, int x, int y) {
        return qAlpha(img.pixel(x * 4 + 2, y * 4 + 2)) > 200;
    };
    const QImage hand = pictures::renderImage(QStringLiteral(":/cursors/mano.svg"), QSize(32, 32), 4);
    QCOMPARE(hand.size(), QSize(128, 128));
    // The fingertip: the topmost drawn pixel of the hand is at (12, 1).
    QVERIFY(opaque(hand, 12, 1));
    for (int x = 0; x < 32; ++x)
        QVERIFY2(!opaque(hand, x, 0), "the hand reaches above its fingertip");
    for (int x : {8, 16})
        QVERIFY(!opaque(hand, x, 1));

    const QImage open = pictures::renderImage(QStringLiteral(":/cursors/mano_aperta.svg"), QSize(32, 32), 4);
    QCOMPARE(open.size(), QSize(128, 128));
    // The hot spot lies in the white palm.
    QVERIFY(opaque(open, 16, 14));
    QVERIFY(qGray(open.pixel(16 * 4 + 2, 14 * 4 + 2)) > 200);
}

// The window system puts the pointer's hot spot at that pixel of its
// picture: drawn larger for a scaled window or a high-density screen, the
// hot spot moves with the fingertip (at 200 % it once stayed at (12, 1),
// eleven pixels left of it).
void TestPictures::pointerHotSpotOnItsPointAtEveryScale_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("scale");
    for (qreal scale : {1.0, 1.25, 1.5, 2.0, 2.5, 4.0}) {
        QTest::newRow(qPrintable(QStringLiteral("hand at %1").arg(scale))) << QStringLiteral("hand") << scale;
        QTest::newRow(qPrintable(QStringLiteral("open hand at %1").arg(scale))) << QStringLiteral("open") << scale;
    }
}

void TestPictures::pointerHotSpotOnItsPointAtEveryScale()
{
    QFETCH(QString, name);
    QFETCH(qreal, scale);
    const bool hand = name == QLatin1String("hand");
    const QCursor cursor = hand ? pictures::handCursor(scale) : pictures::openHandCursor(scale);
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    const QImage picture = cursor.pixmap().toImage();
    const int side = qRound(32 * scale);
    QCOMPARE(picture.size(), QSize(side, side));
    QCOMPARE(cursor.pixmap().devicePixelRatio(), 1.0);
    const QPoint hot = cursor.hotSpot();
    QVERIFY(picture.rect().contains(hot));
    QVERIFY2(qAlpha(picture.pixel(hot)) > 200, "the hot spot lies on no drawn pixel");
    if (hand) {
        // The fingertip: nothing is drawn more than one pointer pixel
        // (scale device pixels) above the hot spot.
        for (int y = 0; y < hot.y() - qCeil(scale); ++y)
            for (int x = 0; x < side; ++x)
                QVERIFY2(qAlpha(picture.pixel(x, y)) < 128, qPrintable(QStringLiteral("drawn at (%1, %2), above the hot spot (%3, %4)")
                                                                         .arg(x).arg(y).arg(hot.x()).arg(hot.y())));
        // And it is the tip's own column.
        const QPoint design = QPoint(12, 1);
        QVERIFY(qAbs(hot.x() - design.x() * scale) <= scale);
    } else {
        QVERIFY2(qGray(picture.pixel(hot)) > 200, "the open hand's hot spot is not in its white palm");
    }
}

void TestPictures::renderIsSharpAtPixelRatio()
{
    const QImage one = pictures::renderImage(QStringLiteral("menu_principale.svg"), QSize(800, 600), 1);
    const QImage two = pictures::renderImage(QStringLiteral("menu_principale.svg"), QSize(800, 600), 2);
    QCOMPARE(one.size(), QSize(800, 600));
    QCOMPARE(two.size(), QSize(1600, 1200));
    QCOMPARE(two.devicePixelRatio(), 2.0);
    QCOMPARE(two.deviceIndependentSize(), QSizeF(800, 600));
    QVERIFY(!pictures::render(QStringLiteral("splash.svg"), QSize(400, 311), 2).isNull());
}

// The splash and the window icon are shown from copies the build drew;
// on screen they must be the picture their SVG draws, at each ratio.
void TestPictures::drawnAheadMatchesItsSource_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("copy");
    QTest::newRow("splash") << QStringLiteral("splash.svg") << QSize(400, 311) << 1.0
                            << QStringLiteral(":/drawn/splash-400x311.rgba");
    QTest::newRow("splash, ratio 2") << QStringLiteral("splash.svg") << QSize(400, 311) << 2.0
                                     << QStringLiteral(":/drawn/splash-800x622.rgba");
    QTest::newRow("icon") << QStringLiteral("icona.svg") << QSize(64, 64) << 1.0
                          << QStringLiteral(":/drawn/icona-64x64.rgba");
    QTest::newRow("icon, ratio 2") << QStringLiteral("icona.svg") << QSize(64, 64) << 2.0
                                   << QStringLiteral(":/drawn/icona-128x128.rgba");
}

void TestPictures::drawnAheadMatchesItsSource()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QString, copy);
    QVERIFY2(QFile::exists(copy), "the build drew no copy");
    const QPixmap shown = pictures::render(name, size, ratio);
    QCOMPARE(shown.devicePixelRatio(), ratio);
    const QImage drawn = shown.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage source = pictures::renderImage(name, size, ratio).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(drawn.size(), source.size());
    // Colours, transparency and the place of every stroke: no pixel more
    // than a rounding step away.
    int differing = 0;
    for (int y = 0; y < source.height(); ++y) {
        const QRgb *a = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        const QRgb *b = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            differing += std::abs(qRed(a[x]) - qRed(b[x])) > 2 || std::abs(qGreen(a[x]) - qGreen(b[x])) > 2
                         || std::abs(qBlue(a[x]) - qBlue(b[x])) > 2 || std::abs(qAlpha(a[x]) - qAlpha(b[x])) > 2;
    }
    QCOMPARE(differing, 0);
}

void TestPictures::missingPictureGivesNothing()
{
    QVERIFY(pictures::renderImage(QStringLiteral("nessuna.svg"), QSize(10, 10)).isNull());
    QVERIFY(pictures::renderImage(QStringLiteral("menu_principale.svg"), QSize(0, 0)).isNull());
    QCOMPARE(pictures::cursor(QStringLiteral("nessuna.svg"), QPoint(1, 1), Qt::PointingHandCursor).shape(),
             Qt::PointingHandCursor);
    QCOMPARE(pictures::cursor(QStringLiteral("mano.svg"), QPoint(12, 1)).shape(), Qt::BitmapCursor);
    QCOMPARE(pictures::cursor(QStringLiteral("mano.svg"), QPoint(12, 1)).hotSpot(), QPoint(12, 1));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
