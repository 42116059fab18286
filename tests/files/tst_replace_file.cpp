// Writing a whole small file in place: readers see the old contents or the
// new, a replaced file keeps its permissions, a special file is never
// written over, and nothing of a failed write stays behind.
#include "files/ReplaceFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

class TestReplaceFile : public QObject {
    Q_OBJECT

    static mode_t modeOf(const QString &path)
    {
        struct stat st;
        // lstat reads the entry itself without following a link. The mask keeps permission and
        // special bits, and an absent path yields mode_t(-1), which matches none of the modes
        // compared.
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
    }

    static QByteArray contents(const QString &path)
    {
        QFile f(path);
        // Returns a marker instead of empty bytes, so a failed read never equals an empty file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(illeggibile)");
    }

private slots:
    void newFileAndFolders()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a/b/registro.ini");
        // An empty message means success. Both missing folders, a and a/b, are made on the way.
        QCOMPARE(files::replaceFile(path, "uno\n"), QString());
        QCOMPARE(contents(path), QByteArray("uno\n"));
        // Folders made on the way are the user's alone.
        QCOMPARE(modeOf(dir.filePath("a")), mode_t(0700));
        QCOMPARE(modeOf(dir.filePath("a/b")), mode_t(0700));
        // Only the target is in the folder afterwards, so no temporary file is left beside it.
        QCOMPARE(QDir(dir.filePath("a/b")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"registro.ini"});
    }

    // The file used to come back with the mode of a new file.
    void replacedFileKeepsItsPermissions_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("private") << 0600;
        QTest::newRow("readable by all") << 0644;
        QTest::newRow("group may write") << 0660;
    }

    void replacedFileKeepsItsPermissions()
    {
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString path = dir.filePath("registro.ini");
        QCOMPARE(files::replaceFile(path, "vecchio\n"), QString());
        // The mode is changed between the two writes. The second replaceFile must carry it over to
        // the new contents.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        QCOMPARE(files::replaceFile(path, "nuovo\n"), QString());
        QCOMPARE(contents(path), QByteArray("nuovo\n"));
        // Compared as octal text, so a failure reads like "644" against "600".
        QCOMPARE(QString::number(modeOf(path), 8), QString::number(mode, 8));
    }

    void failuresNameTheFileAndLeaveNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected"); // %1: the path written
        QTest::newRow("FIFO there") << "fifo" << "%1";
        QTest::newRow("folder there") << "folder" << "%1";
        // A regular file named "casa" stands where a folder is needed, so the message must name
        // casa, not the target.
        QTest::newRow("a file where a folder should be") << "file on the way"
                                                         << "Impossibile creare la cartella %1";
    }

    void failuresNameTheFileAndLeaveNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QString path = dir.filePath("registro.ini");
        QString named = path;
        if (kind == "fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("registro.ini"));
        } else {
            QFile f(dir.filePath("casa"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            path = dir.filePath("casa/registro.ini");
            named = dir.filePath("casa");
        }
        // The listing before and after must match, so a failed write neither leaves a temporary
        // file nor removes the FIFO or folder in the way.
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QString why = files::replaceFile(path, "nuovo\n");
        // For a FIFO or folder, "%1" becomes just the path, so the message only has to name the
        // file.
        QVERIFY2(why.contains(expected.arg(named)), qPrintable(why));
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }

    void removeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("registro.ini");
        QCOMPARE(files::replaceFile(path, "x"), QString());
        QCOMPARE(files::removeFile(path), QString());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(files::removeFile(path), QString()); // already gone: no failure
        QVERIFY(QDir(dir.path()).mkdir("cartella"));
        // A folder is not removed, and the message starts with "Impossibile eliminare " followed
        // by its path.
        QVERIFY(files::removeFile(dir.filePath("cartella")).startsWith("Impossibile eliminare " + dir.filePath("cartella")));
    }
};

QTEST_GUILESS_MAIN(TestReplaceFile)
#include "tst_replace_file.moc"
