// Files from outside: only regular files are read or replaced, special
// files are refused at once, and the size cap holds on the open handle.
#include "files/RegularFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using files::FileProblem;

// Needed so FileProblem can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(files::FileProblem)

class TestRegularFile : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The temporary folder lives as long as the test object, so the fixtures made in initTestCase
    // stay for every test function.
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // A failing QVERIFY here only returns from this helper. The failure is still recorded, but the
    // calling test goes on.
    void write(const char *name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }

private slots:
    // Builds every fixture the data rows name, once: a 10-byte file, an empty file, a FIFO, links
    // to /dev/zero, to the 10-byte file and to the absent "nowhere", a folder and a bound socket.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        write("ten", "0123456789");
        write("empty", "");
        // Nothing ever opens this FIFO for writing, so a reader that opened it and waited would
        // hang. read bounds its time for that reason.
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("zero-link")));
        QVERIFY(QFile::link(path("ten"), path("ten-link")));
        QVERIFY(QFile::link(path("nowhere"), path("dangling")));
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
        // A bound Unix socket, as a special file on disk.
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(s >= 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        const QByteArray sock = QFile::encodeName(path("socket"));
        // Keeps the memcpy inside sun_path and leaves at least one zero byte from the
        // zero-initialised addr to end the path.
        QVERIFY(size_t(sock.size()) < sizeof addr.sun_path);
        std::memcpy(addr.sun_path, sock.constData(), size_t(sock.size()));
        // bind puts the socket file on disk. Closing the descriptor leaves that file in place for
        // the later rows.
        QCOMPARE(::bind(s, reinterpret_cast<sockaddr *>(&addr), sizeof addr), 0);
        ::close(s);
    }

    void read_data()
    {
        QTest::addColumn<QString>("name");
        // Rows use -1 where size must not matter. Here it lets 10 bytes through, and below it lets
        // more than 700 KiB through.
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<FileProblem>("problem");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("regular") << path("ten") << qint64(-1) << FileProblem::None << QByteArray("0123456789");
        // Boundary check: 10 bytes under a cap of 10 pass, a cap of 9 gives TooLarge, and no data
        // is returned then.
        QTest::newRow("exactly the cap") << path("ten") << qint64(10) << FileProblem::None << QByteArray("0123456789");
        QTest::newRow("one past the cap") << path("ten") << qint64(9) << FileProblem::TooLarge << QByteArray();
        // A cap of 0 still admits an empty file, since 0 is not more than 0.
        QTest::newRow("empty") << path("empty") << qint64(0) << FileProblem::None << QByteArray();
        QTest::newRow("link to a regular file") << path("ten-link") << qint64(100) << FileProblem::None
                                                << QByteArray("0123456789");
        QTest::newRow("missing") << path("nowhere") << qint64(100) << FileProblem::Missing << QByteArray();
        QTest::newRow("dangling link") << path("dangling") << qint64(100) << FileProblem::Missing << QByteArray();
        // An empty name is reported as Missing, like an absent file.
        QTest::newRow("empty name") << QString() << qint64(100) << FileProblem::Missing << QByteArray();
        QTest::newRow("folder") << path("folder") << qint64(100) << FileProblem::NotRegular << QByteArray();
        QTest::newRow("fifo without writer") << path("fifo") << qint64(100) << FileProblem::NotRegular << QByteArray();
        QTest::newRow("socket") << path("socket") << qint64(100) << FileProblem::NotRegular << QByteArray();
        QTest::newRow("device") << QStringLiteral("/dev/zero") << qint64(100) << FileProblem::NotRegular
                                << QByteArray();
        // With cap -1 the refusal must come from the file type alone. Otherwise reading /dev/zero
        // would never end.
        QTest::newRow("link to a device") << path("zero-link") << qint64(-1) << FileProblem::NotRegular
                                          << QByteArray();
    }

    void read()
    {
        QFETCH(QString, name);
        QFETCH(qint64, cap);
        QFETCH(FileProblem, problem);
        QFETCH(QByteArray, data);
        QElapsedTimer clock;
        clock.start();
        const files::FileRead got = files::readRegularFile(name, cap);
        QCOMPARE(got.problem, problem);
        QCOMPARE(got.data, data);
        // ok() must hold exactly when the problem is None.
        QCOMPARE(got.ok(), problem == FileProblem::None);
        // Refusals are immediate: nothing waits on a FIFO or drains a device.
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
        // Each refusal must come with message text for the user.
        if (problem != FileProblem::None)
            QVERIFY(!files::describeProblem(got.problem, name, got.detail).isEmpty());
    }

    // The size seen at open is only where reading starts: a file that grew
    // since is read whole, or refused when it passed the cap meanwhile.
    void readsWhatTheFileHoldsWhenRead_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("added");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<FileProblem>("problem");
        // Fills 700 KiB with a cycle of 23 letters, so the expected bytes are not uniform and
        // misplaced data does not compare equal.
        QByteArray large(700 * 1024, Qt::Uninitialized);
        for (qsizetype i = 0; i < large.size(); ++i)
            large[i] = char('a' + i % 23);
        QTest::newRow("unchanged, large") << large << QByteArray() << qint64(-1) << FileProblem::None;
        QTest::newRow("grown by a few bytes") << QByteArray("0123456789") << QByteArray("abc") << qint64(-1)
                                              << FileProblem::None;
        QTest::newRow("grown past the size read") << QByteArray("0123456789") << large << qint64(-1)
                                                  << FileProblem::None;
        // Grown to exactly the cap (10 + 700 KiB) still passes. A 100 KiB cap is under the grown
        // size but over the 10 bytes seen at open, so it shows the cap is checked while reading.
        QTest::newRow("grown to the cap") << QByteArray("0123456789") << large << qint64(10 + large.size())
                                          << FileProblem::None;
        QTest::newRow("grown past the cap") << QByteArray("0123456789") << large << qint64(100 * 1024)
                                            << FileProblem::TooLarge;
    }

    void readsWhatTheFileHoldsWhenRead()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, added);
        QFETCH(qint64, cap);
        QFETCH(FileProblem, problem);
        write("growing", before);
        // The file holds only `before` when opened. The append below uses its own QFile in a
        // block, so it is closed before readAll runs.
        files::RegularFile file = files::RegularFile::open(path("growing"), cap);
        QVERIFY(file.isOpen());
        {
            QFile f(path("growing"));
            QVERIFY(f.open(QIODevice::Append));
            QCOMPARE(f.write(added), added.size());
        }
        const QByteArray got = file.readAll();
        QCOMPARE(file.problem(), problem);
        // A TooLarge refusal returns nothing, not the part read before the cap was passed.
        QCOMPARE(got, problem == FileProblem::None ? before + added : QByteArray());
    }

    void replaceableTargets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<FileProblem>("problem");
        // A path that does not exist yet can be replaced, and links are judged by what they point
        // to: a link to a regular file passes, a link to a device does not.
        QTest::newRow("absent") << path("new-file") << FileProblem::None;
        QTest::newRow("regular") << path("ten") << FileProblem::None;
        QTest::newRow("link to a regular file") << path("ten-link") << FileProblem::None;
        QTest::newRow("folder") << path("folder") << FileProblem::NotRegular;
        QTest::newRow("fifo") << path("fifo") << FileProblem::NotRegular;
        QTest::newRow("socket") << path("socket") << FileProblem::NotRegular;
        QTest::newRow("device") << QStringLiteral("/dev/null") << FileProblem::NotRegular;
        QTest::newRow("link to a device") << path("zero-link") << FileProblem::NotRegular;
    }

    void replaceableTargets()
    {
        QFETCH(QString, name);
        QFETCH(FileProblem, problem);
        QCOMPARE(files::checkReplaceableTarget(name), problem);
    }

    void messagesAreItalianAndNameTheFile()
    {
        // The name need not exist, because describeProblem only formats text. The detail argument
        // is left out here.
        const QString name = QStringLiteral("/tmp/x.mdb");
        QVERIFY(files::describeProblem(FileProblem::NotRegular, name).contains(QStringLiteral("non è un file ordinario")));
        QVERIFY(files::describeProblem(FileProblem::TooLarge, name).contains(QStringLiteral("troppo grande")));
        QVERIFY(files::describeProblem(FileProblem::Missing, name).contains(name));
        // None gives empty text, so callers can test the message with isEmpty.
        QVERIFY(files::describeProblem(FileProblem::None, name).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regular_file.moc"
