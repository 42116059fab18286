// The first-run installation of the splash: the content check, the search
// of the removable media, the installer started on the first medium found,
// the failure flag, and the message and end when there is no medium.
#include "ShellFixture.h"
#include "platform/os/RemovableMedia.h"
#include "shell/windows/Splash.h"
#include "shell/windows/Installation.h"

#include <QDir>
#include <QFileInfo>

using namespace shell;
using namespace shelltest;

// Tests the splash's first run: when the installed content lacks html/acqua.rtf, the splash walks
// the removable-media candidates held by the fake services, asks a question naming the first one
// that holds that file, and after a yes starts its lancio.sh through /bin/sh in that folder; with
// no such medium, or after a no, it shows a message and ends the program. Each slot builds media
// folders under a temporary directory, sets the candidates and the services' answers, shows the
// splash, and then reads the recorded launches, questions, messages and ends back from the
// fixture. init resets the fixture, the services' switches and the media folder before each slot,
// and cleanup removes a self-linked html and restores the current directory.
class FirstRunTest : public QObject {
    Q_OBJECT
    ShellFixture f;
    QTemporaryDir media;
    QString startDir;
    // A reference into the fixture's services, so it shows the launches recorded by the latest
    // start() without fetching them again.
    const QList<fixtures::FakeServices::Launch> &launches = f.services.launches;

    // Only with withMarker does the folder get html/acqua.rtf, the file a medium must hold to
    // count. A marker file that cannot be opened is passed over here without failing the test.
    QString makeMedium(const QString &name, bool withMarker)
    {
        const QString root = media.path() + "/" + name;
        QDir().mkpath(root + (withMarker ? "/html" : ""));
        if (withMarker) {
            QFile marker(root + "/html/acqua.rtf");
            if (marker.open(QIODevice::WriteOnly))
                marker.write("{\\rtf1 Acqua}");
        }
        return root;
    }
    // Without this removal the splash finds its content installed and queries no medium at all, as
    // contentPresentTouchesNoMedium checks.
    void removeInstalledContent() { QFile::remove(f.content.path() + "/html/acqua.rtf"); }
    void useCandidates(const QStringList &candidates) { f.services.media = candidates; }
    // The checks after start() read the results at once, so with recorded launches the whole
    // search happens within this show call.
    void start() { Windows::instance().show(WindowId::Splash); }
    void expectSplashAndNoMessage()
    {
        QVERIFY(!Windows::instance().ended());
        QCOMPARE(f.services.messageTexts(), QStringList());
        QCOMPARE(visible(), QStringLiteral("Form3"));
        // A running hand-over timer shows the splash went on to its usual next step after the
        // search.
        QVERIFY(Windows::instance().as<Splash>()->handOverTimer.isActive());
        // The launch runs with the medium as current directory (currentDirectoryAtLaunch), so the
        // splash must change back afterwards.
        QCOMPARE(QDir::currentPath(), startDir); // back where it was
    }

private slots:
    void init()
    {
        f.setUp();
        // Defaults for every slot: launches succeed, every question gets a yes, and launches are
        // only recorded, not run.
        f.services.launchesSucceed = true;
        f.services.answerYes = true;
        f.services.realLaunches = false;
        startDir = QDir::currentPath();
        // Media folders from earlier slots share names such as "disco" with and without a marker,
        // so the folder is emptied to keep an old marker from turning up.
        QDir(media.path()).removeRecursively();
        QDir().mkpath(media.path());
    }
    void cleanup()
    {
        const QFileInfo html(f.content.path() + "/html");
        // Left by failedContentCheckStillStartsTheFirstMedium; it is removed before the fixture's
        // tearDown runs.
        if (html.isSymLink())
            QFile::remove(html.filePath());
        f.tearDown();
        QDir::setCurrent(startDir);
    }

    void contentPresentTouchesNoMedium()
    {
        useCandidates({makeMedium("disco", true)});
        start();
        expectSplashAndNoMessage();
        // With the content in place the media list is never asked for.
        QCOMPARE(f.services.mediaQueries, 0);
        QCOMPARE(f.services.questions, QStringList());
        QCOMPARE(launches.size(), 0);
    }

    void mediumOnTheSecondCandidate()
    {
        removeInstalledContent();
        const QString empty = makeMedium("a-chiavetta", false);
        const QString disc = makeMedium("b-disco", true);
        useCandidates({empty, disc});
        start();
        expectSplashAndNoMessage();
        QCOMPARE(launches.size(), 1);
        QCOMPARE(launches[0].program, QStringLiteral("/bin/sh"));
        QCOMPARE(launches[0].arguments, QStringList{disc + "/lancio.sh"});
        QCOMPARE(launches[0].workingDirectory, disc);
        QCOMPARE(launches[0].currentDirectoryAtLaunch, disc);
    }

    void onlyTheFirstOfTwoMedia()
    {
        removeInstalledContent();
        const QString first = makeMedium("e", true);
        const QString second = makeMedium("g", true);
        useCandidates({first, second});
        start();
        expectSplashAndNoMessage();
        QCOMPARE(launches.size(), 1);
        QCOMPARE(launches[0].workingDirectory, first);
    }

    void failingCandidateIsPassedOverSilently()
    {
        removeInstalledContent();
        const QString disc = makeMedium("disco", true);
        // A path that does not exist stands for an unmounted medium; it must neither stop the
        // search nor raise a message.
        useCandidates({media.path() + "/non-montato", disc});
        start();
        expectSplashAndNoMessage();
        QCOMPARE(launches.size(), 1);
        QCOMPARE(launches[0].workingDirectory, disc);
    }

    void failedContentCheckStillStartsTheFirstMedium()
    {
        // A content folder that cannot be read is no reason to pass over
        // the first medium that holds the content. The content folder's
        // html cannot be read: it is a link to itself.
        removeInstalledContent();
        const QString html = f.content.path() + "/html";
        QVERIFY(QDir(html).removeRecursively());
        // A link to itself makes reading the content folder fail instead of finding the marker
        // absent.
        QVERIFY(QFile::link(html, html));
        const QString first = makeMedium("d", true);
        const QString second = makeMedium("e", true);
        useCandidates({first, second});
        start();
        expectSplashAndNoMessage();
        QCOMPARE(launches.size(), 1);
        QCOMPARE(launches[0].workingDirectory, first);
    }

    // The medium's script runs as the user, so only after a yes to the
    // question that names the medium's folder; a no goes on as if there
    // were no medium.
    void installerRunsOnlyAfterYes_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void installerRunsOnlyAfterYes()
    {
        QFETCH(bool, yes);
        removeInstalledContent();
        const QString disc = makeMedium("disco", true);
        // An empty medium first and a second marked one after disc: exactly one question is asked,
        // and it names disc, the first medium found.
        useCandidates({makeMedium("vuoto", false), disc, makeMedium("altro", true)});
        f.services.answerYes = yes;
        start();
        QCOMPARE(f.services.questions.size(), 1);
        QVERIFY2(f.services.questions[0].contains("\"" + disc + "\""), qPrintable(f.services.questions[0]));
        QVERIFY(f.services.questions[0].contains("lancio.sh"));
        if (yes) {
            expectSplashAndNoMessage();
            QCOMPARE(launches.size(), 1);
            QCOMPARE(launches[0].arguments, QStringList{disc + "/lancio.sh"});
        } else {
            QCOMPARE(launches.size(), 0);
            // A no ends the same way as no medium: the message, one end, and no window left open.
            QCOMPARE(f.services.messageTexts(), QStringList{noMediumMessage()});
            QCOMPARE(f.services.ends, 1);
            QVERIFY(Windows::instance().ended());
            QCOMPARE(existing(), QString());
        }
    }

    void installerThatCannotStartStillCountsAsFound()
    {
        removeInstalledContent();
        useCandidates({makeMedium("disco", true), makeMedium("altro", true)});
        // A failed start still ends the search at the first medium: one launch attempt and no
        // message.
        f.services.launchesSucceed = false;
        start();
        expectSplashAndNoMessage();
        QCOMPARE(launches.size(), 1);
    }

    void noMediumShowsTheMessageAndEnds_data()
    {
        QTest::addColumn<int>("emptyCandidates");
        QTest::newRow("no candidates") << 0;
        QTest::newRow("only empty media") << 3;
    }
    void noMediumShowsTheMessageAndEnds()
    {
        QFETCH(int, emptyCandidates);
        removeInstalledContent();
        QStringList candidates;
        for (int i = 0; i < emptyCandidates; ++i)
            candidates << makeMedium(QString::number(i), false);
        // The list always ends with a path that does not exist, so both rows also cover a missing
        // candidate.
        candidates << media.path() + "/assente";
        useCandidates(candidates);
        start();
        QCOMPARE(f.services.messageTexts(), QStringList{QString::fromUtf8(
                     " Attenzione CD ROM non trovato\n La prima volta che si utilizza questo "
                     "software \xc3\xa8 necessario tenere inserito il CD ROM")});
        QCOMPARE(f.services.ends, 1);
        QVERIFY(Windows::instance().ended());
        QCOMPARE(existing(), QString()); // no window of the program stays
        QCOMPARE(launches.size(), 0);
    }

    void realInstallerRunsDetachedInTheMediumRoot()
    {
        removeInstalledContent();
        const QString disc = makeMedium("disco", true);
        QFile script(disc + "/lancio.sh");
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its working directory into the medium; canonical paths are compared
        // because pwd may report a resolved path.
        script.write("pwd > avviato.txt\n");
        script.close();
        useCandidates({disc});
        f.services.realLaunches = true;
        start();
        expectSplashAndNoMessage();
        // The real launch is detached, so the file is polled until it appears.
        QTRY_VERIFY(QFileInfo(disc + "/avviato.txt").size() > 0);
        QFile done(disc + "/avviato.txt");
        QVERIFY(done.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(done.readAll()).trimmed(), QDir(disc).canonicalPath());
    }

    void mediumWithoutInstallerGoesOn()
    {
        removeInstalledContent();
        // No lancio.sh on this medium: a real launch of a missing script still leaves the splash
        // as usual with no message.
        useCandidates({makeMedium("disco", true)});
        f.services.realLaunches = true;
        start();
        expectSplashAndNoMessage();
    }

    void candidatesFollowTheMountRoots()
    {
        QTemporaryDir roots;
        const QString r = roots.path();
        for (const char *d : {"media/utente/ZETA", "media/utente/alfa", "media/cdrom", "mnt/usb", "run/media/utente/B"})
            QVERIFY(QDir().mkpath(r + "/" + d));
        const QStringList found = os::removableMediaCandidates(
            {r + "/media/utente", r + "/run/media/utente", r + "/media", r + "/assente", r + "/mnt"});
        // Roots keep the order given and a missing root is skipped; within a root, names come in
        // byte order (ZETA before alfa). The root /media yields only cdrom, since media/utente is
        // itself one of the given roots.
        QCOMPARE(found, (QStringList{r + "/media/utente/ZETA", r + "/media/utente/alfa", r + "/run/media/utente/B",
                                     r + "/media/cdrom", r + "/mnt/usb"}));
        for (int i = 0; i < 30; ++i)
            QDir().mkpath(r + QStringLiteral("/mnt/m%1").arg(i, 2, 10, QLatin1Char('0')));
        const QStringList limited = os::removableMediaCandidates({r + "/mnt"});
        // Thirty folders under one root are cut to the first 23 in sorted order, which is why m00
        // leads.
        QCOMPARE(limited.size(), 23); // as many as the letters D: to Z:
        QCOMPARE(limited.first(), r + "/mnt/m00");
    }
};

QTEST_MAIN(FirstRunTest)
#include "tst_firstrun.moc"
