// Every window of the shell as the user sees it, grabbed to PNG under
// <build>/screenshots/shell/ (run under Xvfb to see real fonts and
// pointers); each grab must show its picture, not a plain colour.
#include "ShellFixture.h"
#include "shell/windows/InformationWindows.h"
#include "shell/windows/ElementViewer.h"

#include <QDir>
#include <QImage>
#include <QSet>

using namespace shell;
using namespace shelltest;

class ScreenshotTest : public QObject {
    Q_OBJECT
    ShellFixture f;
    QString m_dir;

    static int colourCount(const QImage &image)
    {
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        return colours.size();
    }

private slots:
    void initTestCase()
    {
        m_dir = QStringLiteral(VIRENTA_BINARY_DIR) + "/screenshots/shell";
        QDir().mkpath(m_dir);
    }
    void init() { f.setUp(); }
    void cleanup() { f.tearDown(); }

    void grab_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QString>("setup");
        // Every shell window (the plant window has its own grabs), always
        // in this order: how a line of text is anti-aliased depends on what
        // was drawn before it, and a fixed order keeps the grabs comparable
        // from one run to the next.
        for (WindowId w : {WindowId::Splash, WindowId::MainMenu, WindowId::AssociationMenu, WindowId::ThanksWindow,
                           WindowId::CreditsWindow, WindowId::RequirementsWindow, WindowId::PresentationWindow,
                           WindowId::CurriculumWindow, WindowId::ActivitiesWindow, WindowId::MembershipWindow,
                           WindowId::BibliographyWindow, WindowId::ElementViewer})
            QTest::newRow(qPrintable(windowName(w))) << w << "";
        QTest::newRow("Frm_Bibbliografia-copertina") << WindowId::BibliographyWindow << "cover";
        QTest::newRow("VideaElementi-mancante") << WindowId::ElementViewer << "missing";
    }
    void grab()
    {
        QFETCH(WindowId, window);
        QFETCH(QString, setup);
        shownElementDocument() = QStringLiteral(VIRENTA_CONTENT_DIR) + "/html/legno.rtf";
        if (setup == "missing" || !QFile::exists(shownElementDocument()))
            shownElementDocument() = f.content.path() + "/html/fuoco.rtf";
        Windows::instance().show(window);
        QWidget *w = Windows::instance().get(window);
        QVERIFY(w);
        if (setup == "cover")
            clickControl(window, "Label4");
        QTest::qWait(100);
        const QImage image = w->grab().toImage();
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        QVERIFY(image.save(m_dir + "/" + name + ".png"));
        if (window != WindowId::RequirementsWindow)
            QVERIFY2(colourCount(image) > 20, qPrintable(name + " shows no picture"));
    }
};

QTEST_MAIN(ScreenshotTest)
#include "tst_screenshots.moc"
