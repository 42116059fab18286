// Every window of the shell as the user sees it, grabbed to PNG under
// <build>/screenshots/shell/ (run under Xvfb to see real fonts and
// pointers); each grab must show its picture, not a plain colour, and the
// captions the windows write over their pictures must stand out.
#include "ShellFixture.h"
#include "shell/windows/InformationWindows.h"
#include "shell/windows/ElementViewer.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSet>

#include <cmath>

using namespace shell;
using namespace shelltest;

class ScreenshotTest : public QObject {
    Q_OBJECT
    ShellFixture f;
    QString m_dir;

    // Relative luminance, as the contrast ratio of readable text counts it.
    static double luminance(QRgb rgb)
    {
        auto linear = [](int v) {
            const double c = v / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
    }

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

    // The white "Uscita" the windows write over their painted exit buttons:
    // the picture under the letters is dark enough to read them (at least
    // 4.5:1 against white nearly everywhere under the letters).
    void exitCaptionsReadable_data()
    {
        QTest::addColumn<WindowId>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Form2") << WindowId::AssociationMenu << "Label(4)";
        QTest::newRow("Frm_Bibbliografia") << WindowId::BibliographyWindow << "Label1";
        QTest::newRow("VideaElementi") << WindowId::ElementViewer << "Label1";
    }
    void exitCaptionsReadable()
    {
        QFETCH(WindowId, window);
        QFETCH(QString, caption);
        shownElementDocument() = f.content.path() + "/html/acqua.rtf";
        Windows::instance().show(window);
        QWidget *w = Windows::instance().get(window);
        auto *label = w->findChild<QLabel *>(caption);
        QVERIFY(label);
        QVERIFY(label->text().endsWith("Uscita"));
        const QImage written = w->grab(label->geometry()).toImage();
        const QString text = label->text();
        label->setText(QString(text.size(), QLatin1Char(' ')));
        const QImage bare = w->grab(label->geometry()).toImage();
        label->setText(text);
        int letters = 0, unreadable = 0;
        for (int y = 0; y < written.height(); ++y)
            for (int x = 0; x < written.width(); ++x) {
                if (written.pixel(x, y) == bare.pixel(x, y))
                    continue;
                ++letters;
                if ((1.05) / (luminance(bare.pixel(x, y)) + 0.05) < 4.5)
                    ++unreadable;
            }
        QVERIFY2(letters > 20, "no caption drawn");
        QVERIFY2(unreadable * 20 <= letters,
                 qPrintable(QStringLiteral("%1 of %2 letter pixels on a light ground").arg(unreadable).arg(letters)));
    }
};

QTEST_MAIN(ScreenshotTest)
#include "tst_screenshots.moc"
