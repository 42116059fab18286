// The members of the Scartino control, called through its dispatch
// interface exactly as a host calls them: one table of cases per group.
#include "ScartinoFixture.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fixture;
using component::InvokeKind;
using component::Variant;

class TestScartinoMembers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void freshInstanceHasEmptyPaths_data();
    void freshInstanceHasEmptyPaths();

    void copy_data();
    void copy();
    void copyModes_data();
    void copyModes();
    void specialSourceIsRefused_data();
    void specialSourceIsRefused();
    void specialTargetIsNotReplaced_data();
    void specialTargetIsNotReplaced();
    void copyCutShortLeavesNothing_data();
    void copyCutShortLeavesNothing();

    void move_data();
    void move();
    void movebyfileWritesBackOutputfile();
    void moveAcrossFileSystems_data();
    void moveAcrossFileSystems();
    void specialSourceStaysOnItsFileSystem_data();
    void specialSourceStaysOnItsFileSystem();

    void attributes_data();
    void attributes();

    void killfile_data();
    void killfile();

    void execute_data();
    void execute();
    void executeIgnoresMissingFile();

    void folders_data();
    void folders();

    void formatDrive_data();
    void formatDrive();

private:
    // Prepends dir to PATH for the rest of the test function.
    void prependPath(const QString &dir);

    QByteArray m_path;
    QTemporaryDir m_home;
};

void TestScartinoMembers::initTestCase()
{
    m_path = qgetenv("PATH");
    // A registration file of our own, naming the built library.
    QVERIFY(m_home.isValid());
    QVERIFY(useBuiltLibrary(m_home.path()));
    component::Object o = createScartino();
    QVERIFY(o);
    QCOMPARE(o.libraryPath(), builtLibrary());
}

void TestScartinoMembers::prependPath(const QString &dir)
{
    qputenv("PATH", QFile::encodeName(dir) + ':' + m_path);
}

// ---- Infile / Outfile ----------------------------------------------------

void TestScartinoMembers::freshInstanceHasEmptyPaths_data()
{
    QTest::addColumn<component::DispId>("property");
    QTest::newRow("Infile") << id::Infile;
    QTest::newRow("Outfile") << id::Outfile;
}

void TestScartinoMembers::freshInstanceHasEmptyPaths()
{
    QFETCH(component::DispId, property);
    {
        component::Object first = createScartino();
        QVERIFY(first);
        const auto initial = get(first, property);
        QVERIFY(initial.ok());
        QCOMPARE(initial.value, Variant(QString()));
        QVERIFY(put(first, property, QStringLiteral("/srv/pagine/Àrnica.htm")).ok());
        QCOMPARE(get(first, property).value.toText(), QStringLiteral("/srv/pagine/Àrnica.htm"));
        // The other path is a separate text.
        const auto other = property == id::Infile ? id::Outfile : id::Infile;
        QCOMPARE(get(first, other).value.toText(), QString());
    }
    // Nothing survives an instance.
    component::Object second = createScartino();
    QCOMPARE(get(second, property).value.toText(), QString());
}

// ---- Copybyprop / Copybyfile --------------------------------------------

void TestScartinoMembers::copy_data()
{
    QTest::addColumn<bool>("byProp");
    QTest::addColumn<QString>("source");      // relative to a fresh folder holding a.txt
    QTest::addColumn<QString>("destination"); // likewise; b.txt holds "old"
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("description");

    for (bool byProp : {true, false}) {
        const char *m = byProp ? "Copybyprop" : "Copybyfile";
        QTest::addRow("%s replaces the destination", m) << byProp << "a.txt" << "b.txt" << 0 << "";
        QTest::addRow("%s to a new file", m) << byProp << "a.txt" << "c.txt" << 0 << "";
        QTest::addRow("%s missing source", m) << byProp << "none.txt" << "b.txt" << 53 << "File non trovato";
        QTest::addRow("%s source folder missing", m)
            << byProp << "nodir/a.txt" << "b.txt" << 76 << "Impossibile trovare il percorso";
        QTest::addRow("%s destination folder missing", m)
            << byProp << "a.txt" << "nodir/b.txt" << 76 << "Impossibile trovare il percorso";
        // sysfs refuses new files even to root.
        QTest::addRow("%s destination not writable", m)
            << byProp << "a.txt" << "/sys/scartino-test.txt" << 70 << "Autorizzazione negata";
    }
}

void TestScartinoMembers::copy()
{
    QFETCH(bool, byProp);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(int, error);
    QFETCH(QString, description);

    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.txt"), "new contents\n"));
    QVERIFY(writeFile(dir.filePath("b.txt"), "old"));
    const QString src = dir.filePath(source);
    const QString dst = destination.startsWith('/') ? destination : dir.filePath(destination);

    component::Object o = createScartino();
    component::CallResult r;
    QString outputfile = dst;
    if (byProp) {
        QVERIFY(put(o, id::Infile, src).ok());
        QVERIFY(put(o, id::Outfile, dst).ok());
        r = o.invoke(id::Copybyprop);
    } else {
        r = o.invoke(id::Copybyfile, {Variant(src), Variant::byRef(&outputfile)});
        QCOMPARE(outputfile, dst); // not changed
    }
    QCOMPARE(errorNumber(r), error);
    QCOMPARE(r.error.description, description);
    if (error == 0) {
        QCOMPARE(readFile(dst), QByteArray("new contents\n"));
        QCOMPARE(readFile(src), QByteArray("new contents\n"));
    } else {
        QCOMPARE(readFile(dir.filePath("b.txt")), QByteArray("old"));
        QCOMPARE(r.error.source, QStringLiteral("Scartino.Scartino"));
    }
    // No leftovers of a half-done copy beside the destination.
    const QStringList left = entries(dir.path());
    for (const QString &name : left)
        QVERIFY2(!name.startsWith(QLatin1String(".~")), qPrintable(name));
}

// A copy gets its mode as cp (without -p) gives it: a new file the
// source's permissions less the umask, an existing one keeps its own; a
// set-user-id or set-group-id bit never comes along. They used to copy the
// source's mode whatever the umask, set-user-id included, over the
// destination's.
void TestScartinoMembers::copyModes_data()
{
    QTest::addColumn<bool>("byProp");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("sourceMode");
    QTest::addColumn<int>("destinationMode"); // -1: no destination yet
    QTest::addColumn<int>("expected");

    for (bool byProp : {true, false}) {
        const char *m = byProp ? "Copybyprop" : "Copybyfile";
        QTest::addRow("%s new file, umask 022", m) << byProp << 022 << 0664 << -1 << 0644;
        QTest::addRow("%s new file, umask 077, set-user-id dropped", m) << byProp << 077 << 04755 << -1 << 0700;
        QTest::addRow("%s new set-user-id file, umask 077", m) << byProp << 077 << 04644 << -1 << 0600;
        QTest::addRow("%s new file, umask 0, special bits dropped", m) << byProp << 0 << 07777 << -1 << 0777;
        QTest::addRow("%s new file from a read-only one", m) << byProp << 022 << 0444 << -1 << 0444;
        QTest::addRow("%s existing destination keeps its mode", m) << byProp << 022 << 0755 << 0640 << 0640;
        QTest::addRow("%s existing destination loses set-user-id", m) << byProp << 077 << 0644 << 04755 << 0755;
    }
}

void TestScartinoMembers::copyModes()
{
    QFETCH(bool, byProp);
    QFETCH(int, mask);
    QFETCH(int, sourceMode);
    QFETCH(int, destinationMode);
    QFETCH(int, expected);

    QTemporaryDir dir;
    const QString src = dir.filePath("a.txt");
    const QString dst = dir.filePath("b.txt");
    QVERIFY(writeFile(src, "new contents\n"));
    QCOMPARE(::chmod(QFile::encodeName(src).constData(), mode_t(sourceMode)), 0);
    if (destinationMode >= 0) {
        QVERIFY(writeFile(dst, "old"));
        QCOMPARE(::chmod(QFile::encodeName(dst).constData(), mode_t(destinationMode)), 0);
    }

    component::Object o = createScartino();
    const mode_t saved = ::umask(mode_t(mask));
    component::CallResult r;
    QString outputfile = dst;
    if (byProp) {
        put(o, id::Infile, src);
        put(o, id::Outfile, dst);
        r = o.invoke(id::Copybyprop);
    } else {
        r = o.invoke(id::Copybyfile, {Variant(src), Variant::byRef(&outputfile)});
    }
    ::umask(saved);
    QCOMPARE(errorNumber(r), 0);
    QCOMPARE(readFile(dst), QByteArray("new contents\n"));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(dst).constData(), &st), 0);
    QCOMPARE(QString::number(st.st_mode & 07777, 8), QString::number(expected, 8));
}

// Caps the size of files this process writes for its lifetime, so that a
// copy that reads a device without end fails (with EFBIG) instead of
// filling the disk.
class FileSizeGuard {
public:
    explicit FileSizeGuard(rlim_t cap)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = m_saved;
        capped.rlim_cur = cap;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeGuard()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

void TestScartinoMembers::specialSourceIsRefused_data()
{
    QTest::addColumn<bool>("byProp");
    QTest::addColumn<QString>("kind");

    for (bool byProp : {true, false}) {
        const char *m = byProp ? "Copybyprop" : "Copybyfile";
        for (const char *kind : {"fifo", "link to /dev/zero", "link to /dev/null", "socket", "folder"})
            QTest::addRow("%s from %s", m, kind) << byProp << QString::fromLatin1(kind);
    }
}

// A FIFO used to hold the copy for ever, and /dev/zero filled the disk: a
// source that is not a regular file is refused before a byte is read, the
// destination stays as it was and nothing is left beside it.
void TestScartinoMembers::specialSourceIsRefused()
{
    QFETCH(bool, byProp);
    QFETCH(QString, kind);

    QTemporaryDir dir;
    const QString src = dir.filePath("sorgente");
    const QString dst = dir.filePath("b.txt");
    QVERIFY(writeFile(dst, "old"));
    int socketFd = -1;
    QVERIFY(makeNonRegular(kind, src, &socketFd));
    const QStringList before = entries(dir.path());

    component::Object o = createScartino();
    component::CallResult r;
    {
        FifoWatchdog watchdog(src);
        FileSizeGuard guard(16 << 20);
        if (byProp) {
            QVERIFY(put(o, id::Infile, src).ok());
            QVERIFY(put(o, id::Outfile, dst).ok());
            r = o.invoke(id::Copybyprop);
        } else {
            QString outputfile = dst;
            r = o.invoke(id::Copybyfile, {Variant(src), Variant::byRef(&outputfile)});
        }
        QVERIFY2(!watchdog.finish(), "the copy waited on the FIFO");
    }
    if (socketFd >= 0)
        ::close(socketFd);
    QCOMPARE(errorNumber(r), 75);
    QCOMPARE(r.error.description, QStringLiteral("Errore di accesso al percorso/file"));
    QCOMPARE(readFile(dst), QByteArray("old"));
    QCOMPARE(entries(dir.path()), before);
}

void TestScartinoMembers::specialTargetIsNotReplaced_data()
{
    QTest::addColumn<bool>("byProp");
    QTest::addColumn<QString>("kind");

    for (bool byProp : {true, false}) {
        const char *m = byProp ? "Copybyprop" : "Copybyfile";
        for (const char *kind : {"fifo", "socket", "link to /dev/null", "folder"})
            QTest::addRow("%s onto %s", m, kind) << byProp << QString::fromLatin1(kind);
    }
}

// A copy replaces only a regular file: a FIFO, socket, device or folder in
// its place stays what it is.
void TestScartinoMembers::specialTargetIsNotReplaced()
{
    QFETCH(bool, byProp);
    QFETCH(QString, kind);

    QTemporaryDir dir;
    const QString src = dir.filePath("a.txt");
    const QString dst = dir.filePath("destinazione");
    QVERIFY(writeFile(src, "new contents\n"));
    int socketFd = -1;
    QVERIFY(makeNonRegular(kind, dst, &socketFd));
    const char dstKind = kindOf(dst);
    const QStringList before = entries(dir.path());

    component::Object o = createScartino();
    component::CallResult r;
    {
        FifoWatchdog watchdog(dst);
        if (byProp) {
            QVERIFY(put(o, id::Infile, src).ok());
            QVERIFY(put(o, id::Outfile, dst).ok());
            r = o.invoke(id::Copybyprop);
        } else {
            QString outputfile = dst;
            r = o.invoke(id::Copybyfile, {Variant(src), Variant::byRef(&outputfile)});
        }
        QVERIFY2(!watchdog.finish(), "the copy waited on the FIFO");
    }
    if (socketFd >= 0)
        ::close(socketFd);
    QCOMPARE(errorNumber(r), 75);
    QCOMPARE(kindOf(dst), dstKind);
    QCOMPARE(readFile(src), QByteArray("new contents\n"));
    QCOMPARE(entries(dir.path()), before);
}

void TestScartinoMembers::copyCutShortLeavesNothing_data()
{
    QTest::addColumn<bool>("byProp");
    QTest::newRow("Copybyprop") << true;
    QTest::newRow("Copybyfile") << false;
}

// A copy that cannot be written to its end (here a file-size limit, as a
// full disk would) reports "disk full", keeps the old destination and
// leaves no temporary file beside it.
void TestScartinoMembers::copyCutShortLeavesNothing()
{
    QFETCH(bool, byProp);
    QTemporaryDir dir;
    const QString src = dir.filePath("grande.bin");
    const QString dst = dir.filePath("b.txt");
    QVERIFY(writeFile(src, QByteArray(1 << 20, 'x')));
    QVERIFY(writeFile(dst, "old"));
    const QStringList before = entries(dir.path());

    component::Object o = createScartino();
    component::CallResult r;
    {
        FileSizeGuard guard(64 << 10);
        if (byProp) {
            QVERIFY(put(o, id::Infile, src).ok());
            QVERIFY(put(o, id::Outfile, dst).ok());
            r = o.invoke(id::Copybyprop);
        } else {
            QString outputfile = dst;
            r = o.invoke(id::Copybyfile, {Variant(src), Variant::byRef(&outputfile)});
        }
    }
    QCOMPARE(errorNumber(r), 61);
    QCOMPARE(r.error.description, QStringLiteral("Disco pieno"));
    QCOMPARE(readFile(dst), QByteArray("old"));
    QCOMPARE(entries(dir.path()), before);
}

// ---- Movebyprop / Movebyfile ---------------------------------------------

void TestScartinoMembers::move_data()
{
    QTest::addColumn<bool>("byProp");
    QTest::addColumn<bool>("destinationExists");
    QTest::addColumn<bool>("sourceExists");

    for (bool byProp : {true, false}) {
        const char *m = byProp ? "Movebyprop" : "Movebyfile";
        QTest::addRow("%s onto an existing file", m) << byProp << true << true;
        QTest::addRow("%s to a new name", m) << byProp << false << true;
        QTest::addRow("%s missing source", m) << byProp << false << false;
    }
}

void TestScartinoMembers::move()
{
    QFETCH(bool, byProp);
    QFETCH(bool, destinationExists);
    QFETCH(bool, sourceExists);

    QTemporaryDir dir;
    const QString src = dir.filePath("scheda.htm");
    const QString dst = dir.filePath("copia.htm");
    if (sourceExists)
        QVERIFY(writeFile(src, "source"));
    if (destinationExists)
        QVERIFY(writeFile(dst, "destination"));

    component::Object o = createScartino();
    component::CallResult r;
    if (byProp) {
        QVERIFY(put(o, id::Infile, src).ok());
        QVERIFY(put(o, id::Outfile, dst).ok());
        r = o.invoke(id::Movebyprop);
    } else {
        QString outputfile = dst;
        r = o.invoke(id::Movebyfile, {Variant(src), Variant::byRef(&outputfile)});
    }
    QVERIFY(r.ok()); // a refused move is never reported

    if (destinationExists) {
        QCOMPARE(readFile(src), QByteArray("source"));
        QCOMPARE(readFile(dst), QByteArray("destination"));
    } else if (sourceExists) {
        QVERIFY(!QFile::exists(src));
        QCOMPARE(readFile(dst), QByteArray("source"));
    } else {
        QVERIFY(entries(dir.path()).isEmpty());
    }
}

void TestScartinoMembers::movebyfileWritesBackOutputfile()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("a.txt"), "x"));
    component::Object o = createScartino();

    // A name that survives the 8-bit encoding comes back as it was...
    QString outputfile = dir.filePath("Tè verde.txt");
    const QString asGiven = outputfile;
    QVERIFY(o.invoke(id::Movebyfile, {Variant(dir.filePath("a.txt")), Variant::byRef(&outputfile)}).ok());
    QCOMPARE(outputfile, asGiven);
    QCOMPARE(readFile(asGiven), QByteArray("x"));

    // ...one that does not is written back as the system saw it.
    QString broken = dir.filePath(QStringLiteral("b") + QChar(0xD800) + QStringLiteral(".txt"));
    QVERIFY(o.invoke(id::Movebyfile, {Variant(asGiven), Variant::byRef(&broken)}).ok());
    QCOMPARE(broken, QFile::decodeName(QFile::encodeName(dir.filePath(QStringLiteral("b") + QChar(0xD800) + ".txt"))));
    QVERIFY(!broken.contains(QChar(0xD800)));
}

void TestScartinoMembers::moveAcrossFileSystems_data()
{
    QTest::addColumn<bool>("destinationExists");
    QTest::newRow("to a new name") << false;
    QTest::newRow("onto an existing file") << true;
}

void TestScartinoMembers::moveAcrossFileSystems()
{
    QFETCH(bool, destinationExists);
    // Memory-backed /dev/shm is a file system of its own on Linux.
    QTemporaryDir here, there(QStringLiteral("/dev/shm/scartino-XXXXXX"));
    QVERIFY(here.isValid());
    if (!there.isValid())
        QSKIP("no /dev/shm to move to");
    struct stat a, b;
    QVERIFY(::stat(QFile::encodeName(here.path()).constData(), &a) == 0);
    QVERIFY(::stat(QFile::encodeName(there.path()).constData(), &b) == 0);
    if (a.st_dev == b.st_dev)
        QSKIP("/dev/shm lies on the same file system here");

    const QString src = here.filePath("foto.jpg");
    const QString dst = there.filePath("foto.jpg");
    QVERIFY(writeFile(src, "jpeg"));
    if (destinationExists)
        QVERIFY(writeFile(dst, "other"));
    component::Object o = createScartino();
    QString outputfile = dst;
    QVERIFY(o.invoke(id::Movebyfile, {Variant(src), Variant::byRef(&outputfile)}).ok());
    if (destinationExists) {
        QCOMPARE(readFile(src), QByteArray("jpeg"));
        QCOMPARE(readFile(dst), QByteArray("other"));
    } else {
        QVERIFY(!QFile::exists(src));
        QCOMPARE(readFile(dst), QByteArray("jpeg"));
    }
    QCOMPARE(entries(there.path()), QStringList{"foto.jpg"}); // no leftovers
}

void TestScartinoMembers::specialSourceStaysOnItsFileSystem_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("socket") << "socket";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero";
}

// Moving to another file system means copying: a FIFO used to hold the
// move for ever. Only regular files are copied across; anything else stays
// where it is and nothing appears at the destination.
void TestScartinoMembers::specialSourceStaysOnItsFileSystem()
{
    QFETCH(QString, kind);
    QTemporaryDir here, there(QStringLiteral("/dev/shm/scartino-XXXXXX"));
    QVERIFY(here.isValid());
    if (!there.isValid())
        QSKIP("no /dev/shm to move from");
    struct stat a, b;
    QVERIFY(::stat(QFile::encodeName(here.path()).constData(), &a) == 0);
    QVERIFY(::stat(QFile::encodeName(there.path()).constData(), &b) == 0);
    if (a.st_dev == b.st_dev)
        QSKIP("/dev/shm lies on the same file system here");

    const QString src = there.filePath("speciale");
    const QString dst = here.filePath("spostato");
    int socketFd = -1;
    QVERIFY(makeNonRegular(kind, src, &socketFd));
    const char srcKind = kindOf(src);

    component::Object o = createScartino();
    QString outputfile = dst;
    component::CallResult r;
    {
        FifoWatchdog watchdog(src);
        FileSizeGuard guard(16 << 20);
        r = o.invoke(id::Movebyfile, {Variant(src), Variant::byRef(&outputfile)});
        QVERIFY2(!watchdog.finish(), "the move waited on the FIFO");
    }
    if (socketFd >= 0)
        ::close(socketFd);
    QVERIFY(r.ok()); // a refused move is never reported
    QCOMPARE(kindOf(src), srcKind);
    QVERIFY(entries(here.path()).isEmpty());
}

// ---- Attributes ------------------------------------------------------------

void TestScartinoMembers::attributes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");

    QTest::newRow("file") << "file" << "32";
    QTest::newRow("read-only file") << "readonly" << "33";
    QTest::newRow("dot file") << "dotfile" << "34";
    QTest::newRow("directory") << "dir" << "16";
    QTest::newRow("hidden directory") << "dotdir" << "18";
    QTest::newRow("named pipe") << "fifo" << "128";
    QTest::newRow("missing file") << "missing" << "4294967295";
    QTest::newRow("empty Infile") << "empty" << "4294967295";
}

void TestScartinoMembers::attributes()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    QString path;
    if (kind == "file" || kind == "readonly") {
        path = dir.filePath("pianta.htm");
        QVERIFY(writeFile(path, "x"));
        if (kind == "readonly")
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    } else if (kind == "dotfile") {
        path = dir.filePath(".nascosto");
        QVERIFY(writeFile(path, "x"));
    } else if (kind == "dir") {
        path = dir.filePath("html");
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "dotdir") {
        path = dir.filePath(".cache");
        QVERIFY(QDir().mkdir(path));
    } else if (kind == "fifo") {
        path = dir.filePath("pipe");
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    } else if (kind == "missing") {
        path = dir.filePath("manca.htm");
    }

    component::Object o = createScartino();
    QVERIFY(put(o, id::Infile, path).ok());
    const auto r = get(o, id::Attributes);
    QVERIFY(r.ok());
    QCOMPARE(r.value.type(), component::VarType::Text);
    QCOMPARE(r.value.toText(), expected);
}

// ---- Killfile ----------------------------------------------------------------

void TestScartinoMembers::killfile_data()
{
    QTest::addColumn<QStringList>("files"); // a trailing "/" makes a folder, a trailing "!" a read-only file
    QTest::addColumn<QString>("pattern");   // relative to the folder unless absolute
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<int>("error");

    QTest::newRow("extension in a folder")
        << QStringList{"a.htm", "b.htm", "c.txt", ".d.htm", "e.htm.bak", "sub.htm/"} << "*.htm"
        << QStringList{".d.htm", "c.txt", "e.htm.bak", "sub.htm"} << 0;
    QTest::newRow("question mark")
        << QStringList{"a1.txt", "a22.txt", "b1.txt"} << "a?.txt" << QStringList{"a22.txt", "b1.txt"} << 0;
    QTest::newRow("star dot star spares hidden files and folders")
        << QStringList{"senza", "con.txt", ".nascosto", "cartella/"} << "*.*"
        << QStringList{".nascosto", "cartella"} << 0;
    QTest::newRow("dot pattern reaches hidden files")
        << QStringList{".a.tmp", "b.tmp"} << ".*.tmp" << QStringList{"b.tmp"} << 0;
    QTest::newRow("exact name") << QStringList{"a.txt", "ab.txt"} << "a.txt" << QStringList{"ab.txt"} << 0;
    QTest::newRow("letter case counts")
        << QStringList{"A.HTM"} << "*.htm" << QStringList{"A.HTM"} << 53;
    QTest::newRow("nothing matches") << QStringList{"a.txt"} << "*.htm" << QStringList{"a.txt"} << 53;
    QTest::newRow("only a folder matches") << QStringList{"sub.htm/"} << "*.htm" << QStringList{"sub.htm"} << 53;
    QTest::newRow("empty folder") << QStringList{} << "*" << QStringList{} << 53;
    QTest::newRow("folder missing") << QStringList{"a.txt"} << "nodir/*.txt" << QStringList{"a.txt"} << 76;
    // Writable by its mode, but the file system refuses the unlink.
    QTest::newRow("not allowed") << QStringList{} << "/proc/self/comm" << QStringList{} << 70;
    // Attributes calls these read-only; Linux would unlink them all the same.
    QTest::newRow("read-only system file") << QStringList{} << "/proc/version" << QStringList{} << 75;
    QTest::newRow("read-only file is refused")
        << QStringList{"a.txt!"} << "a.txt" << QStringList{"a.txt"} << 75;
    QTest::newRow("a read-only match keeps every file")
        << QStringList{"a.htm", "b.htm!", "c.htm"} << "*.htm" << QStringList{"a.htm", "b.htm", "c.htm"} << 75;
    QTest::newRow("read-only files that do not match do not matter")
        << QStringList{"a.htm", "b.txt!"} << "*.htm" << QStringList{"b.txt"} << 0;
}

void TestScartinoMembers::killfile()
{
    QFETCH(QStringList, files);
    QFETCH(QString, pattern);
    QFETCH(QStringList, remaining);
    QFETCH(int, error);

    QTemporaryDir dir;
    for (const QString &f : files) {
        if (f.endsWith('/')) {
            QVERIFY(QDir().mkdir(dir.filePath(f.chopped(1))));
        } else if (f.endsWith('!')) {
            QVERIFY(writeFile(dir.filePath(f.chopped(1)), "x"));
            QVERIFY(::chmod(QFile::encodeName(dir.filePath(f.chopped(1))).constData(), 0444) == 0);
        } else {
            QVERIFY(writeFile(dir.filePath(f), "x"));
        }
    }
    // A matching file in a neighbouring folder must survive.
    QTemporaryDir neighbour;
    QVERIFY(writeFile(neighbour.filePath("a.htm"), "x"));

    component::Object o = createScartino();
    // What Killfile refuses is what Attributes calls read-only.
    for (const QString &f : files) {
        if (!f.endsWith('!'))
            continue;
        QVERIFY(put(o, id::Infile, dir.filePath(f.chopped(1))).ok());
        QVERIFY(get(o, id::Attributes).value.toText().toUInt() & 1);
    }
    const QString full = pattern.startsWith('/') ? pattern : dir.filePath(pattern);
    const auto r = o.invoke(id::Killfile, {Variant(full)});
    QCOMPARE(errorNumber(r), error);
    QCOMPARE(entries(dir.path()), remaining);
    QCOMPARE(entries(neighbour.path()), QStringList{"a.htm"});
}

// ---- Execute -------------------------------------------------------------

void TestScartinoMembers::execute_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("relative");

    QTest::newRow("page") << "Achillea millefolium.htm" << false;
    QTest::newRow("shell characters stay text") << "a b;$(touch pwned)`touch pwned2`.htm" << false;
    QTest::newRow("relative path") << "pianta.htm" << true;
    QTest::newRow("name like an option") << "--help.htm" << true;
}

void TestScartinoMembers::execute()
{
    QFETCH(QString, name);
    QFETCH(bool, relative);

    QTemporaryDir bin, pages;
    const QString log = bin.filePath("opened.log");
    QVERIFY(writeRecorder(bin.filePath("xdg-open"), log));
    prependPath(bin.path());
    const QString page = pages.filePath(name);
    QVERIFY(writeFile(page, "<html></html>"));

    const QString oldCwd = QDir::currentPath();
    if (relative)
        QVERIFY(QDir::setCurrent(pages.path()));
    component::Object o = createScartino();
    const auto r = o.invoke(id::Execute, {Variant(relative ? name : page)});
    QDir::setCurrent(oldCwd);
    qputenv("PATH", m_path);
    QVERIFY(r.ok());
    QVERIFY(r.value.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(readFile(log).endsWith('\n'), 10000);
    QCOMPARE(QString::fromUtf8(readFile(log)), page + '\n'); // one argument: the absolute path
    QVERIFY(!QFile::exists(pages.filePath("pwned")));
    QVERIFY(!QFile::exists(pages.filePath("pwned2")));
    QVERIFY(!QFile::exists(QDir::home().filePath("pwned")));
}

void TestScartinoMembers::executeIgnoresMissingFile()
{
    QTemporaryDir bin, pages;
    const QString log = bin.filePath("opened.log");
    QVERIFY(writeRecorder(bin.filePath("xdg-open"), log));
    prependPath(bin.path());
    const QString page = pages.filePath("esiste.htm");
    QVERIFY(writeFile(page, "<html></html>"));

    component::Object o = createScartino();
    const auto missing = o.invoke(id::Execute, {Variant(pages.filePath("manca.htm"))});
    const auto empty = o.invoke(id::Execute, {Variant(QString())});
    // The opener is started for the existing page only: once it has
    // written, the log must hold that page alone.
    const auto existing = o.invoke(id::Execute, {Variant(page)});
    qputenv("PATH", m_path);
    QVERIFY(missing.ok());
    QVERIFY(empty.ok());
    QVERIFY(existing.ok());
    QTRY_VERIFY_WITH_TIMEOUT(readFile(log).endsWith('\n'), 10000);
    QTest::qWait(200);
    QCOMPARE(QString::fromUtf8(readFile(log)), page + '\n');
}

// ---- SysDirectory / WinDirectory / TempDirectory ------------------------------

void TestScartinoMembers::folders_data()
{
    QTest::addColumn<component::DispId>("property");
    QTest::addColumn<QByteArray>("tmpdir"); // "-" : unset
    QTest::addColumn<QString>("expected");

    QTest::newRow("SysDirectory") << id::SysDirectory << QByteArray("-") << "/usr/lib";
    QTest::newRow("WinDirectory") << id::WinDirectory << QByteArray("-") << "/usr";
    QTest::newRow("TempDirectory without TMPDIR") << id::TempDirectory << QByteArray("-") << "/tmp";
    QTest::newRow("TempDirectory empty TMPDIR") << id::TempDirectory << QByteArray("") << "/tmp";
    QTest::newRow("TempDirectory keeps a trailing slash")
        << id::TempDirectory << QByteArray("/var/tmp/") << "/var/tmp/";
    QTest::newRow("TempDirectory adds no slash")
        << id::TempDirectory << QByteArray("/run/user/1000/tmp") << "/run/user/1000/tmp";
    QTest::newRow("TempDirectory long path, whole")
        << id::TempDirectory << QByteArray("/") + QByteArray(300, 'x') << "/" + QString(300, 'x');
}

void TestScartinoMembers::folders()
{
    QFETCH(component::DispId, property);
    QFETCH(QByteArray, tmpdir);
    QFETCH(QString, expected);

    const QByteArray saved = qgetenv("TMPDIR");
    const bool had = qEnvironmentVariableIsSet("TMPDIR");
    if (tmpdir == "-")
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    component::Object o = createScartino();
    const auto r = get(o, property);
    had ? qputenv("TMPDIR", saved) : qunsetenv("TMPDIR");

    QVERIFY(r.ok());
    QCOMPARE(r.value.type(), component::VarType::Text);
    QCOMPARE(r.value.toText(), expected);
}

// ---- FormatDrive --------------------------------------------------------

void TestScartinoMembers::formatDrive_data()
{
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QByteArray>("number");

    QTest::newRow("a:") << "a:" << QByteArray("0");
    QTest::newRow("b:") << "b:" << QByteArray("1");
    QTest::newRow("c:") << "c:" << QByteArray("2");
    QTest::newRow("e:") << "e:" << QByteArray("4");
    QTest::newRow("upper case is no match") << "C:" << QByteArray("0");
    QTest::newRow("beyond e:") << "f:" << QByteArray("0");
    QTest::newRow("empty") << "" << QByteArray("0");
}

void TestScartinoMembers::formatDrive()
{
    QFETCH(QString, drive);
    QFETCH(QByteArray, number);

    // A stand-in disk utility records the drive it was asked about.
    QTemporaryDir bin;
    const QString log = bin.filePath("asked.log");
    QVERIFY(writeRecorder(bin.filePath("gnome-disks"), log, "SCARTINO_DRIVE_NUMBER"));
    prependPath(bin.path());
    component::Object o = createScartino();
    const auto r = o.invoke(id::FormatDrive, {Variant(0x1234), Variant(drive)});
    qputenv("PATH", m_path);
    QVERIFY(r.ok());
    QTRY_VERIFY_WITH_TIMEOUT(readFile(log).endsWith('\n'), 10000);
    QCOMPARE(readFile(log), number + '\n'); // no arguments: the user picks the disk
}

QTEST_GUILESS_MAIN(TestScartinoMembers)
#include "tst_scartino_members.moc"
