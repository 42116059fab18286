// Resources that run out while the archive is read: threads, file
// descriptors. Each is said for what it is, never as a damaged file and
// never by an abort. Each case runs in a child process under a limit set
// with setrlimit, the parent looking at how it ended.
#include "testsupport/PlantFixtures.h"
#include "platform/jet/Database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <functional>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using fixtures::Plant;

namespace {

const QString kSearch = QStringLiteral("select ID from foglioprincipale where Indicazioni Like '*cercata*'");

QVector<Plant> plants()
{
    QVector<Plant> p;
    for (int i = 1; i <= 60; ++i) {
        Plant plant;
        plant.ID = QString::number(i);
        plant.Nomelatino = QStringLiteral("Planta %1").arg(i);
        plant.Indicazioni = QStringLiteral("Indicazione %1%2 ").arg(i).arg(i % 3 == 0 ? " cercata" : "")
                            + QString(300 + i * 20, QLatin1Char('i'));
        p.append(plant);
    }
    return p;
}

// Runs `body` in a child process; its exit code, -signal when a signal
// ended it, or kHung when it did not end within a minute (it is killed).
constexpr int kHung = -1000;
int inChild(const std::function<int()> &body)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    if (pid < 0)
        return kHung - 1;
    int status = 0;
    QElapsedTimer waited;
    waited.start();
    pid_t ended;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0) {
        if (waited.elapsed() > 60000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return kHung;
        }
        QThread::msleep(20);
    }
    if (ended != pid)
        return kHung - 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

// The address space this process holds now, in bytes.
rlim_t addressSpace()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return rlim_t(line.mid(7).trimmed().split(' ').value(0).toULongLong()) * 1024;
    return 0;
}

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_file;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("Fogliopriprova.mdb"));
        QString error;
        QVERIFY2(fixtures::writePlantDb(m_file, plants(), fixtures::kDefaultPassword, &error), qPrintable(error));
    }

    // With too little address space for a thread's stack, the memo field
    // is folded on the caller's thread and the search finds its plants.
    void searchWithoutThreads()
    {
        QString error;
        auto db = jet::Database::open(m_file, fixtures::kDefaultPassword, &error);
        QVERIFY2(db, qPrintable(error));
        jet::Database::Selection all;
        QVERIFY2(db->select(QStringLiteral("select * from foglioprincipale"), &all, &error), qPrintable(error));
        const int code = inChild([&] {
            // Threads ask for a stack larger than the room left, and larger
            // than any stack an earlier thread left behind for reuse.
            pthread_attr_t attr;
            if (pthread_attr_init(&attr) != 0 || pthread_attr_setstacksize(&attr, std::size_t(64) << 20) != 0
                || pthread_setattr_default_np(&attr) != 0)
                return 3;
            const rlim_t room = addressSpace() + (rlim_t(4) << 20);
            const rlimit limit{room, room};
            if (::setrlimit(RLIMIT_AS, &limit) != 0)
                return 3;
            try {
                std::thread([] {}).join();
                return 4; // the limit does not keep threads from starting
            } catch (const std::system_error &) {
            }
            db->prepareSearch(QStringLiteral("foglioprincipale"), QStringLiteral("Indicazioni"));
            jet::Database::Result result;
            QString why;
            if (!db->run(kSearch, &result, &why)) {
                std::fprintf(stderr, "%s\n", qPrintable(why));
                return 1;
            }
            return result.rows.size() == 20 ? 0 : 2;
        });
        QCOMPARE(code, 0);
    }

    // Out of file descriptors, opening the archive says so, whether the
    // first open of the file or libmdb's own open of it finds none left.
    void tooManyOpenFiles_data()
    {
        QTest::addColumn<int>("spare");
        QTest::newRow("none left") << 0;
        QTest::newRow("one left, libmdb's open fails") << 1;
    }

    void tooManyOpenFiles()
    {
        QFETCH(int, spare);
        const QString file = m_file;
        const int code = inChild([&] {
            // Nothing but standard input, output and error stays open.
            for (int fd = 3; fd < 1024; ++fd)
                ::close(fd);
            const rlimit limit{rlim_t(3 + spare), rlim_t(3 + spare)};
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                return 3;
            QString error;
            if (jet::Database::open(file, fixtures::kDefaultPassword, &error))
                return 2;
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return error.contains(QStringLiteral("troppi file aperti")) ? 0 : 1;
        });
        QCOMPARE(code, 0);
    }
};

QTEST_GUILESS_MAIN(ResourcesTest)
#include "tst_jet_resources.moc"
