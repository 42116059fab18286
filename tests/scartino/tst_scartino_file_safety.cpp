// What the control's deletions and copies do where the file system
// changes under them or is shared with other users: a deletion stays in
// the folder it listed, a deletion in a sticky folder is all or nothing,
// a replaced file keeps its owner. Cases that need files of another user
// run as root, acting as that user in a child process.
#include "ScartinoFixture.h"

#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <dlfcn.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <utility>

using namespace fixture;
using component::Variant;

namespace {

// Users that need no entry in the user database: the numbers alone.
constexpr uid_t kSomeone = 65534;     // the one who deletes
constexpr uid_t kSomeoneElse = 65533; // a neighbour in a shared folder

// Armed by a test: run once, right after the next folder listing closes.
std::function<void()> afterNextListing;

} // namespace

// Every folder listing of this process, the control's included, ends here
// (the test program exports it, so the library's call finds it first).
extern "C" int closedir(DIR *dir)
{
    using Closedir = int (*)(DIR *);
    static const auto real = reinterpret_cast<Closedir>(::dlsym(RTLD_NEXT, "closedir"));
    const int result = real(dir);
    if (afterNextListing)
        std::exchange(afterNextListing, nullptr)();
    return result;
}

namespace {

bool mayActAsAnotherUser()
{
    return ::geteuid() == 0;
}

// Runs job in a child process as user uid (group uid as well); its exit
// code, or -1 when the child could not become that user.
int asUser(uid_t uid, const std::function<int()> &job)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid_t(uid)) != 0 || ::setuid(uid) != 0)
            ::_exit(255);
        ::_exit(job());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status) == 255 ? -1 : WEXITSTATUS(status);
}

bool setOwner(const QString &path, uid_t uid)
{
    return ::lchown(QFile::encodeName(path).constData(), uid, gid_t(uid)) == 0;
}

bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

} // namespace

class TestScartinoFileSafety : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void killfileDeletesOnlyInTheFolderItListed();
    void killfileInSharedFolder_data();
    void killfileInSharedFolder();
    void copyKeepsReplacedFileOwner();

private:
    QTemporaryDir m_home;
};

void TestScartinoFileSafety::initTestCase()
{
    QVERIFY(useBuiltLibrary(m_home.path()));
}

// Killfile listed a folder, then deleted by full path: a link on the way
// repointed in between made it delete in a folder it never listed. It now
// deletes through the handle of the folder it listed.
void TestScartinoFileSafety::killfileDeletesOnlyInTheFolderItListed()
{
    QTemporaryDir dir;
    for (const char *folder : {"listed", "elsewhere"}) {
        QVERIFY(QDir(dir.path()).mkdir(folder));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("%1/a.htm").arg(folder)), "x"));
        QVERIFY(writeFile(dir.filePath(QStringLiteral("%1/b.htm").arg(folder)), "x"));
    }
    const QString link = dir.filePath("pages");
    QVERIFY(QFile::link(dir.filePath("listed"), link));

    component::Object o = createScartino();
    QVERIFY(o);
    bool repointed = false;
    afterNextListing = [&] {
        // As another program would: a new link renamed over the old one.
        const QString fresh = dir.filePath("pages.new");
        repointed = QFile::link(dir.filePath("elsewhere"), fresh)
            && ::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(link).constData()) == 0;
    };
    const auto r = o.invoke(id::Killfile, {Variant(link + "/*.htm")});
    afterNextListing = nullptr;
    QVERIFY(repointed);
    QCOMPARE(errorNumber(r), 0);
    QCOMPARE(entries(dir.filePath("listed")), QStringList());
    QCOMPARE(entries(dir.filePath("elsewhere")), (QStringList{"a.htm", "b.htm"}));
}

// In a sticky folder (as /tmp is) only a file's owner, the folder's owner
// or root may delete it. Killfile deleted the matches it could, failed on
// the first it could not, kept the rest and reported 70: now every match
// is checked first, and either all go or none.
void TestScartinoFileSafety::killfileInSharedFolder_data()
{
    QTest::addColumn<mode_t>("folderMode");
    QTest::addColumn<uid_t>("folderOwner");
    QTest::addColumn<QStringList>("mine");   // files of the one who deletes
    QTest::addColumn<QStringList>("theirs"); // files of someone else
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("remaining");

    const QStringList none;
    QTest::newRow("sticky, all mine") << mode_t(01777) << uid_t(0) << QStringList{"a.tmp", "b.tmp"} << none << 0
                                      << none;
    QTest::newRow("sticky, a neighbour's after mine")
        << mode_t(01777) << uid_t(0) << QStringList{"a.tmp"} << QStringList{"b.tmp"} << 70
        << QStringList{"a.tmp", "b.tmp"};
    QTest::newRow("sticky, a neighbour's before mine")
        << mode_t(01777) << uid_t(0) << QStringList{"b.tmp"} << QStringList{"a.tmp"} << 70
        << QStringList{"a.tmp", "b.tmp"};
    QTest::newRow("sticky, a neighbour's that does not match")
        << mode_t(01777) << uid_t(0) << QStringList{"a.tmp"} << QStringList{"b.txt"} << 0 << QStringList{"b.txt"};
    QTest::newRow("sticky folder of mine") << mode_t(01777) << kSomeone << QStringList{"a.tmp"}
                                           << QStringList{"b.tmp"} << 0 << none;
    QTest::newRow("not sticky") << mode_t(0777) << uid_t(0) << QStringList{"a.tmp"} << QStringList{"b.tmp"} << 0
                                << none;
}

void TestScartinoFileSafety::killfileInSharedFolder()
{
    QFETCH(mode_t, folderMode);
    QFETCH(uid_t, folderOwner);
    QFETCH(QStringList, mine);
    QFETCH(QStringList, theirs);
    QFETCH(int, error);
    QFETCH(QStringList, remaining);
    if (!mayActAsAnotherUser())
        QSKIP("only root can give files to other users and act as one of them");

    QTemporaryDir dir;
    QVERIFY(setMode(dir.path(), 0755)); // the other user passes through
    const QString shared = dir.filePath("condivisa");
    QVERIFY(QDir(dir.path()).mkdir("condivisa"));
    QVERIFY(setOwner(shared, folderOwner));
    QVERIFY(setMode(shared, folderMode));
    for (const QString &name : mine) {
        QVERIFY(writeFile(shared + '/' + name, "x"));
        QVERIFY(setOwner(shared + '/' + name, kSomeone));
    }
    for (const QString &name : theirs) {
        QVERIFY(writeFile(shared + '/' + name, "x"));
        QVERIFY(setOwner(shared + '/' + name, kSomeoneElse));
    }

    component::Object o = createScartino();
    QVERIFY(o);
    const int got = asUser(kSomeone, [&] { return errorNumber(o.invoke(id::Killfile, {Variant(shared + "/*.tmp")})); });
    QCOMPARE(got, error);
    QCOMPARE(entries(shared), remaining);
}

// A copy over an existing file writes a new file and renames it into
// place: the file used to become the copier's, so root copying over a
// user's file took it from them. It keeps its owner, group and mode.
void TestScartinoFileSafety::copyKeepsReplacedFileOwner()
{
    if (!mayActAsAnotherUser())
        QSKIP("only root can give a file to another user");
    QTemporaryDir dir;
    const QString src = dir.filePath("a.txt");
    const QString dst = dir.filePath("b.txt");
    QVERIFY(writeFile(src, "new contents\n"));
    QVERIFY(writeFile(dst, "old"));
    QVERIFY(setOwner(dst, kSomeone));
    QVERIFY(setMode(dst, 0640));

    component::Object o = createScartino();
    QString outputfile = dst;
    QCOMPARE(errorNumber(o.invoke(id::Copybyfile, {Variant(src), Variant::byRef(&outputfile)})), 0);
    QCOMPARE(readFile(dst), QByteArray("new contents\n"));
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(dst).constData(), &st), 0);
    QCOMPARE(st.st_uid, kSomeone);
    QCOMPARE(st.st_gid, gid_t(kSomeone));
    QCOMPARE(st.st_mode & 07777, mode_t(0640));
}

QTEST_GUILESS_MAIN(TestScartinoFileSafety)
#include "tst_scartino_file_safety.moc"
