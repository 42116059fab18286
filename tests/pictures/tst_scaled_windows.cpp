// The windows drawn at other display scales, as the user sees them: each
// window's picture is drawn at the window's size, and every hot spot still
// lies over the button the picture paints beneath it, every box and panel
// on the plain paper left for it, at the design place times the scale.
// The places and the pictures' elements are the same tables the design-size
// checks read (WindowHotSpots.h). Grabs go to <build>/screenshots/scaled/.
#include "FakeServices.h"
#include "PlantFixtures.h"
#include "WindowHotSpots.h"
#include "app/ProgramWindows.h"
#include "pictures/Pictures.h"
#include "platform/os/FontSubstitutes.h"
#include "platform/config/Settings.h"
#include "shell/kit/PictureWindow.h"
#include "shell/windows/ElementViewer.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/DisplayScale.h"
#include "shell/kit/Zoom.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

using namespace picturetest;
using shell::WindowId;

namespace {

// The picture as the window draws it, and its background layer alone.
QImage drawn(const QString &picture, QSize size, const QString &element = QString())
{
    QSvgRenderer svg(pictures::path(picture));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (element.isEmpty()) {
        svg.render(&p);
    } else {
        const qreal sx = qreal(size.width()) / svg.viewBox().width();
        const qreal sy = qreal(size.height()) / svg.viewBox().height();
        const QRectF at = svg.boundsOnElement(element);
        svg.render(&p, element, QRectF(at.x() * sx, at.y() * sy, at.width() * sx, at.height() * sy));
    }
    return image;
}

// Share of the rectangle where the window's grab differs clearly from the
// picture's background layer: what is painted on the ground.
double inkShare(const QImage &grab, const QImage &ground, const QRect &r)
{
    const QRect area = r & grab.rect();
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor a = grab.pixelColor(x, y), b = ground.pixelColor(x, y);
            ink += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 60;
        }
    return area.isEmpty() ? 0.0 : double(ink) / (area.width() * area.height());
}

// The windows that show each picture, opened as the user opens them.
WindowId windowOf(const QString &picture)
{
    for (const shell::WindowLayout &l : windowLayouts())
        if (l.picture == picture)
            return l.window;
    return WindowId::MainMenu;
}

} // namespace

class ScaledWindowsTest : public QObject {
    Q_OBJECT
    fixtures::FakeServices m_services;
    QTemporaryDir m_content;
    QString m_shots;

private slots:
    void initTestCase()
    {
        QVERIFY(m_content.isValid());
        QDir(m_content.path()).mkpath(QStringLiteral("html"));
        QDir(m_content.path()).mkpath(QStringLiteral("jpg"));
        QString error;
        QVERIFY2(fixtures::writePlantDb(m_content.path() + QStringLiteral("/Fogliopriprova.mdb"),
                                        {{.ID = QStringLiteral("1"), .Nomevolgare = QStringLiteral("Achillea"),
                                          .Nomelatino = QStringLiteral("Achillea millefolium")}},
                                        fixtures::kDefaultPassword, &error),
                 qPrintable(error));
        QFile marker(m_content.path() + QStringLiteral("/html/acqua.rtf"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.write("{\\rtf1 Acqua}");
        marker.close();
        config::Settings::setContentDirOverride(m_content.path());
        os::installFontSubstitutes();
        app::registerProgramWindows();
        m_shots = QStringLiteral(VIRENTA_BINARY_DIR "/screenshots/scaled");
        QDir().mkpath(m_shots);
    }

    void cleanup()
    {
        shell::Windows::instance().destroyAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::Zoom::instance().setLevel(1.0);
    }

    void cleanupTestCase() { config::Settings::setContentDirOverride(QString()); }

    void paintedButtonsUnderTheirHotSpots_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<qreal>("zoom");
        for (const WindowPicture &w : windowPictures())
            if (w.picture.endsWith(QLatin1String(".svg")) && !w.hotSpots.isEmpty())
                for (qreal zoom : {2.0, 1.5, 0.75})
                    QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(w.picture).arg(zoom))) << w.picture << zoom;
    }
    void paintedButtonsUnderTheirHotSpots()
    {
        QFETCH(QString, picture);
        QFETCH(qreal, zoom);
        const WindowPicture *data = nullptr;
        static const QList<WindowPicture> all = windowPictures();
        for (const WindowPicture &w : all)
            if (w.picture == picture)
                data = &w;
        QVERIFY(data);
        shell::Zoom::instance().setLevel(zoom);
        const WindowId id = windowOf(picture);
        if (id == WindowId::ElementViewer)
            shell::shownElementDocument() = m_content.path() + QStringLiteral("/html/acqua.rtf");
        shell::Windows::instance().show(id);
        auto *window = qobject_cast<shell::PictureWindow *>(shell::Windows::instance().get(id));
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const qreal factor = window->displayScale();
        QCOMPARE(factor, zoom); // the suite's screen has the room
        QCOMPARE(window->size(), shell::scale::toScreen(QSize(800, 600), factor));

        QImage grab = window->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        grab.setDevicePixelRatio(1);
        grab.save(m_shots + QLatin1Char('/') + QFileInfo(picture).completeBaseName()
                  + QStringLiteral("-%1.png").arg(qRound(zoom * 100)));
        const qreal dpr = window->devicePixelRatioF();
        const QImage ground = drawn(picture, grab.size(), QStringLiteral("background"));
        auto onGrab = [dpr](const QRect &r) {
            return QRect(qRound(r.x() * dpr), qRound(r.y() * dpr), qRound(r.width() * dpr), qRound(r.height() * dpr));
        };

        for (const HotSpot &h : data->hotSpots) {
            auto *spot = window->findChild<QWidget *>(h.control);
            QVERIFY2(spot, qPrintable(h.control));
            // Where the table puts it, times the scale.
            QCOMPARE(spot->geometry(), shell::scale::toScreen(h.rect, factor));
            // And the picture drawn at the window's size paints its button
            // there (the part no box covers).
            const QRect shown = shell::scale::toScreen(h.shown(), factor);
            const double share = inkShare(grab, ground, onGrab(shown));
            QVERIFY2(share >= 0.08, qPrintable(QStringLiteral("%1: only %2% of the hot spot is painted")
                                                   .arg(h.control).arg(share * 100, 0, 'f', 1)));
        }
        // Boxes and panels at their places times the scale, over paper.
        const QImage paper = drawn(picture, grab.size());
        for (const ClearArea &c : data->clear) {
            const QString name = c.control.section(QLatin1Char('.'), -1);
            if (c.control.contains(QLatin1Char('.')) && !c.control.startsWith(window->objectName()))
                continue; // a box of another window that shows the same picture
            auto *box = window->findChild<QWidget *>(name);
            QVERIFY2(box, qPrintable(name));
            if (box->parentWidget() == window) // the part in the window
                QCOMPARE(box->geometry() & window->rect(), shell::scale::toScreen(c.rect, factor));
            const QRect under = onGrab(shell::scale::toScreen(c.rect, factor)) & paper.rect();
            int darkest = 255;
            for (int y = under.top(); y <= under.bottom(); ++y)
                for (int x = under.left(); x <= under.right(); ++x)
                    darkest = qMin(darkest, qGray(paper.pixel(x, y)));
            QVERIFY2(darkest >= 180, qPrintable(QStringLiteral("%1 lies on a pixel of grey %2").arg(name).arg(darkest)));
        }
    }
};

QTEST_MAIN(ScaledWindowsTest)
#include "tst_scaled_windows.moc"
