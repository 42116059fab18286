// The shipped library file: its dynamic symbol table offers exactly the
// four entry points of a component server, and it needs nothing of the
// program, only Qt and the system's run-time libraries.
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

class TestScartinoLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsExactlyTheEntryPoints();
    void needsNoProgramLibrary();
    void versionedFileName();

private:
    QString run(const QString &program, const QStringList &args);
    QString m_library;
};

QString TestScartinoLibrary::run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning("%s: %s", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

void TestScartinoLibrary::initTestCase()
{
    m_library = QStringLiteral(SCARTINO_LIBRARY);
    QVERIFY(QFileInfo::exists(m_library));
}

void TestScartinoLibrary::exportsExactlyTheEntryPoints()
{
    const QString table = run("nm", {"-D", "--defined-only", m_library});
    QVERIFY(!table.isEmpty());
    QStringList names;
    for (const QString &line : table.split('\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(' ', Qt::SkipEmptyParts);
        QVERIFY2(f.size() == 3, qPrintable(line));
        QCOMPARE(f[1], QStringLiteral("T")); // functions, nothing else
        names << f[2];
    }
    names.sort();
    QCOMPARE(names, (QStringList{"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer",
                                  "DllUnregisterServer"}));
}

void TestScartinoLibrary::needsNoProgramLibrary()
{
    const QString dynamic = run("readelf", {"-d", m_library});
    QVERIFY(!dynamic.isEmpty());
    const QRegularExpression needed(R"(\(NEEDED\)\s+Shared library: \[([^\]]+)\])");
    const QRegularExpression allowed(R"(^(libQt6(Core|Gui|Widgets)\.so\.6|libstdc\+\+\.so\.6|libgcc_s\.so\.1|libc\.so\.6|libm\.so\.6)$)");
    QStringList libs;
    for (auto it = needed.globalMatch(dynamic); it.hasNext();) {
        const QString lib = it.next().captured(1);
        QVERIFY2(allowed.match(lib).hasMatch(), qPrintable(lib));
        libs << lib;
    }
    QVERIFY(libs.contains("libQt6Core.so.6"));

    // Nor is anything of the program linked in statically: the only names
    // of ours in the file are the control's and the component layer's.
    const QString symbols = run("nm", {"-C", m_library});
    QVERIFY(!symbols.isEmpty());
    const QRegularExpression programNamespaces(R"(\b(desktop|jet|richtext|archive|shell|virenta)::)");
    const auto hit = programNamespaces.match(symbols);
    QVERIFY2(!hit.hasMatch(), qPrintable(hit.captured(0)));
}

void TestScartinoLibrary::versionedFileName()
{
    const QFileInfo real(QFileInfo(m_library).canonicalFilePath());
    QCOMPARE(real.fileName(), QStringLiteral("libScartino.so.3.0.4"));
    QVERIFY(run("readelf", {"-d", m_library}).contains("Library soname: [libScartino.so.3]"));
}

QTEST_GUILESS_MAIN(TestScartinoLibrary)
#include "tst_scartino_library.moc"
