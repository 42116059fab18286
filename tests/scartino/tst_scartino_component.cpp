// The component layer with the real control library: identity and type
// description, refused calls, registration, finding the library by class
// identifier and unloading it.
#include "ScartinoFixture.h"

#include "platform/component/Registry.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace fixture;
using component::InvokeKind;
using component::ParamType;
using component::HResult;
using component::Variant;
namespace hr = component::hr;

// Exercises the component layer against the real control library: text form of class identifiers,
// the members and type description the library publishes, calls it refuses without touching its
// state, edits to the registration file, refusal of special registration files, lookup by class
// identifier, and unloading. initTestCase points XDG_DATA_HOME at a private temporary folder
// before any registry call, so registry::filePath resolves there. init then deletes that file and
// registers the built library, so each test starts with exactly that one section. Library lifetime
// is observed through isLibraryLoaded and, in one test, /proc/self/maps.
class TestScartinoComponent : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void guidText_data();
    void guidText();

    void members_data();
    void members();
    void typeDescription();

    void refused_data();
    void refused();

    void registerThenUnregisterLeavesFileAsItWas_data();
    void registerThenUnregisterLeavesFileAsItWas();
    void specialRegistryFileIsRefused_data();
    void specialRegistryFileIsRefused();
    void findsLibraryByClassIdentifier();
    void unregisteredClassWithoutFallbackFails();
    void unloadsWhenNoObjectRemains();
    void textsOutliveTheLibrary();

private:
    // Registration sections are compared against this exact path text, so a copy or a canonical
    // form would not match them.
    QString built() const { return builtLibrary(); }
    // Its path becomes XDG_DATA_HOME for the whole test case, and the folder is deleted when the
    // test object is destroyed.
    QTemporaryDir m_home;
};

void TestScartinoComponent::initTestCase()
{
    // A registration file of our own, not the one other tests share.
    QVERIFY(m_home.isValid());
    // Must come before any registry call. The check confirms that the file is derived as
    // "<XDG_DATA_HOME>/Virenta/components.ini".
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
    QCOMPARE(component::registry::filePath(), m_home.path() + "/Virenta/components.ini");
}

// Each test starts with the built library registered, and nothing else.
void TestScartinoComponent::init()
{
    // The result is ignored because the file need not exist yet. Tests that later QVERIFY their
    // own removal rely on this registration having just created it.
    QFile::remove(component::registry::filePath());
    QCOMPARE(component::registerServer(built()), hr::Ok);
}

void TestScartinoComponent::guidText_data()
{
    QTest::addColumn<QString>("text");
    // parse must return a value exactly when this column is non-empty, and toString must then give
    // this upper-case braced form.
    QTest::addColumn<QString>("formatted"); // empty: refused

    const QString clsid = "{E94E33D2-4865-11D4-9E89-99E09B06C83E}";
    QTest::newRow("braced") << clsid << clsid;
    QTest::newRow("lower case") << clsid.toLower() << clsid;
    // mid(1, 36) drops both braces, leaving the bare 36 characters.
    QTest::newRow("no braces") << clsid.mid(1, 36) << clsid;
    QTest::newRow("spaces around") << "  " + clsid + "\n" << clsid;
    // left(37) keeps the opening brace and 36 characters, so the closing brace is missing.
    QTest::newRow("one brace") << clsid.left(37) << "";
    // The last group has 11 hex digits instead of 12.
    QTest::newRow("short") << "{E94E33D2-4865-11D4-9E89-99E09B06C83}" << "";
    QTest::newRow("not hex") << "{E94E33D2-4865-11D4-9E89-99E09B06C83G}" << "";
    // The first group has 9 digits and the second 3, although the length is unchanged.
    QTest::newRow("dash misplaced") << "{E94E33D24-865-11D4-9E89-99E09B06C83E}" << "";
    QTest::newRow("empty") << "" << "";
}

void TestScartinoComponent::guidText()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    const auto g = component::Guid::parse(text);
    QCOMPARE(g.has_value(), !formatted.isEmpty());
    if (g)
        QCOMPARE(g->toString(), formatted);
}

void TestScartinoComponent::members_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<component::DispId>("dispid");
    // A bitmask of InvokeKind values. Read-write properties carry get | put.
    QTest::addColumn<int>("kinds"); // InvokeKind bits the member answers to
    QTest::addColumn<QString>("params");

    const int get = int(InvokeKind::PropertyGet), put = int(InvokeKind::PropertyPut), call = int(InvokeKind::Method);
    QTest::newRow("Infile") << "Infile" << id::Infile << (get | put) << "filein";
    QTest::newRow("Outfile") << "Outfile" << id::Outfile << (get | put) << "fileout";
    QTest::newRow("Movebyprop") << "Movebyprop" << id::Movebyprop << call << "";
    QTest::newRow("Movebyfile") << "Movebyfile" << id::Movebyfile << call << "inputfile,&outputfile";
    QTest::newRow("Attributes") << "Attributes" << id::Attributes << get << "";
    QTest::newRow("Killfile") << "Killfile" << id::Killfile << call << "filekill";
    QTest::newRow("Copybyprop") << "Copybyprop" << id::Copybyprop << call << "";
    QTest::newRow("Copybyfile") << "Copybyfile" << id::Copybyfile << call << "inputfile,&outputfile";
    QTest::newRow("Execute") << "Execute" << id::Execute << call << "file";
    QTest::newRow("SysDirectory") << "SysDirectory" << id::SysDirectory << get << "";
    QTest::newRow("WinDirectory") << "WinDirectory" << id::WinDirectory << get << "";
    QTest::newRow("TempDirectory") << "TempDirectory" << id::TempDirectory << get << "";
    // "#" marks handle as Int32, so a text argument there is refused (see refused).
    QTest::newRow("FormatDrive") << "FormatDrive" << id::FormatDrive << call << "#handle,drive";
}

// What the library publishes is what hosts bind to: names, identifiers,
// kinds and arguments ("&" by reference, "#" a 32-bit integer).
void TestScartinoComponent::members()
{
    QFETCH(QString, name);
    QFETCH(component::DispId, dispid);
    QFETCH(int, kinds);
    QFETCH(QString, params);

    component::Object o = createScartino();
    QVERIFY(o);
    QCOMPARE(o.idOfName(name), dispid);
    QCOMPARE(o.idOfName(name.toUpper()), dispid); // names ignore letter case

    const component::TypeDesc *desc = o.typeInfo();
    QVERIFY(desc);
    int found = 0;
    // A description must exist for exactly the kinds in the bitmask. found collects the kinds seen
    // so that the final comparison also holds when the table lists none.
    for (InvokeKind kind : {InvokeKind::Method, InvokeKind::PropertyGet, InvokeKind::PropertyPut}) {
        const component::MemberDesc *m = desc->find(dispid, kind);
        QCOMPARE(m != nullptr, (kinds & int(kind)) != 0);
        if (!m)
            continue;
        found |= int(kind);
        QCOMPARE(QString::fromLatin1(m->name), name);
        // A property get takes no arguments, so there is nothing to compare. The put side of
        // Infile, for example, lists its single argument "filein".
        if (kind == InvokeKind::PropertyGet)
            continue;
        QStringList described;
        for (int i = 0; i < m->paramCount; ++i) {
            const auto &p = m->params[i];
            QVERIFY(p.type == ParamType::Text || p.type == ParamType::Int32);
            // Builds "&" for by-reference, then "#" for Int32, then the name. A by-reference text
            // argument named outputfile therefore gives "&outputfile".
            described << QString(p.byRef ? "&" : "") + (p.type == ParamType::Int32 ? "#" : "") + p.name;
        }
        QCOMPARE(described.join(','), params);
        // Argument names resolve to their positions.
        QStringList names{name};
        for (int i = 0; i < m->paramCount; ++i)
            names << QString::fromLatin1(m->params[i].name);
        std::vector<component::DispId> ids(names.size());
        QCOMPARE(o.dispatch()->GetIDsOfNames(names.constData(), int(names.size()), ids.data()), hr::Ok);
        // Argument names map to their zero-based positions. For Copybyfile, {Copybyfile,
        // inputfile, outputfile} gives ids[1] == 0 and ids[2] == 1.
        for (int i = 1; i < names.size(); ++i)
            QCOMPARE(ids[i], i - 1);
    }
    QCOMPARE(found, kinds);
}

void TestScartinoComponent::typeDescription()
{
    component::Object o = createScartino();
    const component::TypeDesc *desc = o.typeInfo();
    QVERIFY(desc);
    QCOMPARE(QString::fromLatin1(desc->name), QStringLiteral("_Scartino"));
    QCOMPARE(desc->iid.toString(), QStringLiteral("{E94E33D1-4865-11D4-9E89-99E09B06C83E}"));
    // Infile and Outfile each have a get and a put entry, so 13 members give 11 + 2 × 2 = 15
    // descriptions.
    QCOMPARE(desc->memberCount, 15); // 13 members, two of them read-write properties
    // A name that is not published resolves to DispIdUnknown rather than to some id.
    QCOMPARE(o.idOfName("Label1"), component::DispIdUnknown);
    // The folder queries give a variant holding text; Attributes plain text.
    QCOMPARE(desc->find(id::TempDirectory, InvokeKind::PropertyGet)->result, ParamType::Variant);
    QCOMPARE(desc->find(id::Attributes, InvokeKind::PropertyGet)->result, ParamType::Text);
}

void TestScartinoComponent::refused_data()
{
    QTest::addColumn<component::DispId>("dispid");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<Variant>>("args");
    QTest::addColumn<component::HResult>("expected");

    const int get = int(InvokeKind::PropertyGet), put = int(InvokeKind::PropertyPut), call = int(InvokeKind::Method);
    using L = QList<Variant>;
    // 0x6003000B and 0x6003000C sit between Copybyfile (0x6003000A) and Execute (0x6003000D) but
    // must not be reachable.
    QTest::newRow("creation handler") << 0x6003000B << call << L{} << hr::MemberNotFound;
    QTest::newRow("resize handler") << 0x6003000C << call << L{} << hr::MemberNotFound;
    QTest::newRow("zero") << 0 << call << L{} << hr::MemberNotFound;
    QTest::newRow("unknown") << 0x12345678 << get << L{} << hr::MemberNotFound;
    // Using the wrong kind on a known id is reported as MemberNotFound, not as a count or type
    // error.
    QTest::newRow("put on read-only") << id::Attributes << put << L{Variant("1")} << hr::MemberNotFound;
    QTest::newRow("property called as method") << id::Infile << call << L{} << hr::MemberNotFound;
    QTest::newRow("method read as property") << id::Execute << get << L{} << hr::MemberNotFound;
    // Copybyfile needs two arguments and Movebyprop none, so one argument is too few for the first
    // and too many for the second.
    QTest::newRow("too few arguments") << id::Copybyfile << call << L{Variant("/a")} << hr::BadParamCount;
    QTest::newRow("too many arguments") << id::Movebyprop << call << L{Variant("/a")} << hr::BadParamCount;
    QTest::newRow("put without value") << id::Infile << put << L{} << hr::BadParamCount;
    // Text that is not a number, given for the Int32 handle, is a TypeMismatch.
    QTest::newRow("handle not a number")
        << id::FormatDrive << call << L{Variant("finestra"), Variant("a:")} << hr::TypeMismatch;
}

void TestScartinoComponent::refused()
{
    QFETCH(component::DispId, dispid);
    QFETCH(int, kind);
    QFETCH(QList<Variant>, args);
    QFETCH(component::HResult, expected);

    component::Object o = createScartino();
    // Infile is set first so that the final check can show the refused call left it unchanged.
    QVERIFY(put(o, id::Infile, "/kept").ok());
    const auto r = o.invoke(dispid, std::vector<Variant>(args.begin(), args.end()), InvokeKind(kind));
    QCOMPARE(r.hr, expected);
    // A refused call must return no value at all.
    QVERIFY(r.value.isEmpty());
    QCOMPARE(get(o, id::Infile).value.toText(), QStringLiteral("/kept"));
}

void TestScartinoComponent::registerThenUnregisterLeavesFileAsItWas_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("before");

    QTest::newRow("no file") << false << QByteArray();
    // A comment line, a foreign class, and a class that differs from Scartino's only in its last
    // digit, with CRLF endings. Registration must not mistake or disturb any of them.
    QTest::newRow("other classes and comments")
        << true
        << QByteArray("; componenti dell'utente\n"
                      "[{00000000-1111-2222-3333-444444444444}]\n"
                      "Library=/opt/altro/libAltro.so\n"
                      "\n"
                      "[{E94E33D2-4865-11D4-9E89-99E09B06C83F}]\r\n"
                      "Library=/opt/quasi uguale.so\r\n");
}

void TestScartinoComponent::registerThenUnregisterLeavesFileAsItWas()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, before);

    const QString file = component::registry::filePath();
    // init created the file, so this removal must succeed. The row then decides whether a file
    // exists.
    QVERIFY(QFile::remove(file));
    if (fileExists) {
        QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
        QVERIFY(writeFile(file, before));
    }

    QString error;
    QCOMPARE(component::registerServer(built(), &error), hr::Ok);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QByteArray registered = readFile(file);
    // The earlier contents must stay as a byte-for-byte prefix, with the new section after them.
    // With no prior file, before is empty and this holds trivially.
    QVERIFY(registered.startsWith(before));
    QVERIFY(registered.contains("[{E94E33D2-4865-11D4-9E89-99E09B06C83E}]\nLibrary=" +
                                QFile::encodeName(built()) + "\n"));
    QVERIFY(registered.contains("ProgId=Scartino.Scartino\n"));

    // Registering twice keeps one section.
    QCOMPARE(component::registerServer(built(), &error), hr::Ok);
    // A second registration must leave the file byte-identical.
    QCOMPARE(readFile(file), registered);

    QCOMPARE(component::unregisterServer(built(), &error), hr::Ok);
    // In the "no file" row the file is gone again, and otherwise it holds its original bytes, CRLF
    // endings included.
    QCOMPARE(QFile::exists(file), fileExists);
    QCOMPARE(readFile(file), before);
    // Unregistering what is not registered changes nothing.
    QCOMPARE(component::unregisterServer(built(), &error), hr::Ok);
    QCOMPARE(readFile(file), before);
}

void TestScartinoComponent::specialRegistryFileIsRefused_data()
{
    // Any value other than "oversized" is passed to makeNonRegular, which creates that kind of
    // special file at the registration path.
    QTest::addColumn<QString>("kind"); // as fixture::makeNonRegular, or "oversized"
    QTest::addColumn<QString>("reason");

    QTest::newRow("FIFO") << "fifo" << "non è un file ordinario";
    QTest::newRow("socket") << "socket" << "non è un file ordinario";
    QTest::newRow("folder") << "folder" << "non è un file ordinario";
    QTest::newRow("link to /dev/zero") << "link to /dev/zero" << "non è un file ordinario";
    QTest::newRow("oversized") << "oversized" << "file troppo grande";
}

// A registration file that is a FIFO used to hold the host's window for
// ever at creation. Anything but a regular file of sensible size is
// refused at once, by lookup and by registration alike, and stays as it is.
void TestScartinoComponent::specialRegistryFileIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    const QString file = component::registry::filePath();
    QVERIFY(QFile::remove(file));
    // Receives the descriptor that makeNonRegular reports for the socket kind. It is closed only
    // after the calls, and only if it was set.
    int socketFd = -1;
    if (kind == "oversized") {
        // A valid section, then more than any registration file holds.
        QVERIFY(writeFile(file, "[{E94E33D2-4865-11D4-9E89-99E09B06C83E}]\nLibrary=" +
                                    QFile::encodeName(built()) + "\n" + QByteArray(2 << 20, ';')));
    } else {
        QVERIFY(makeNonRegular(kind, file, &socketFd));
    }
    // Recorded so the end of the test can show that no call replaced or removed the special file.
    const char fileKind = kindOf(file);

    QString lookupError, registerError, createError;
    std::optional<QString> found;
    HResult registered = hr::Ok;
    {
        // All three calls run inside this scope. If finish() reports true, the test fails with the
        // message that the file was waited on.
        FifoWatchdog watchdog(file);
        found = component::registry::libraryFor(ScartinoClass, &lookupError);
        registered = component::registerServer(built(), &registerError);
        component::Object o = component::createObject(ScartinoClass, &createError, QString());
        QVERIFY(!o);
        QVERIFY2(!watchdog.finish(), "the registration file was waited on");
    }
    if (socketFd >= 0)
        ::close(socketFd);
    QVERIFY(!found);
    QCOMPARE(lookupError, QStringLiteral("Impossibile leggere %1: %2").arg(file, reason));
    QCOMPARE(registered, hr::RegistrationFailed);
    // The creation error repeats the lookup error rather than replacing it.
    QVERIFY2(createError.contains(lookupError), qPrintable(createError));
    QCOMPARE(kindOf(file), fileKind);
    // A folder cannot be removed with QFile::remove, so it needs rmdir.
    if (kind == "folder")
        QVERIFY(QDir().rmdir(file));
    else
        QVERIFY(QFile::remove(file));
}

void TestScartinoComponent::findsLibraryByClassIdentifier()
{
    // A copy of the library elsewhere, registered for the class: the host
    // must load that one, not the one beside the executable.
    QTemporaryDir elsewhere;
    const QString copy = elsewhere.filePath("libScartino.so");
    // canonicalFilePath makes the copy the library file itself even when the built path is a link.
    QVERIFY(QFile::copy(QFileInfo(built()).canonicalFilePath(), copy));
    QCOMPARE(component::registerServer(copy), hr::Ok);
    // Registering the copy replaces the built library's entry for the class.
    QCOMPARE(component::registry::libraryFor(ScartinoClass), copy);
    {
        component::Object o = createScartino();
        QVERIFY(o);
        QCOMPARE(o.libraryPath(), copy);
        QVERIFY(put(o, id::Outfile, "x").ok());
    }
    // Registered file gone: the failure names it. (Which library serves
    // instead is shown with real layouts in the scartino-call test.)
    QVERIFY(QFile::remove(copy));
    {
        QString error;
        component::Object o = component::createObject(ScartinoClass, &error, QString());
        QVERIFY(!o);
        QVERIFY2(error.contains(copy + ": file non trovato"), qPrintable(error));
    }
    QCOMPARE(component::unregisterServer(built()), hr::Ok);
    // Unregistering by the built path removes the class's section even though it names the copy.
    // The file is then empty and is deleted.
    QVERIFY(!QFile::exists(component::registry::filePath()));
}

void TestScartinoComponent::unregisteredClassWithoutFallbackFails()
{
    QVERIFY(QFile::remove(component::registry::filePath()));
    QString error;
    component::Object o = component::createObject(ScartinoClass, &error, QString());
    QVERIFY(!o);
    QCOMPARE(error, QStringLiteral("Classe non registrata: {E94E33D2-4865-11D4-9E89-99E09B06C83E}"));
    // A null Object answers invoke with hr::Pointer instead of dereferencing.
    QCOMPARE(o.invoke(id::Execute, {Variant("/x")}).hr, hr::Pointer);

    // A class the library does not serve, registered to it all the same.
    const auto other = *component::Guid::parse(u"{E94E33D2-4865-11D4-9E89-99E09B06C83F}");
    // Added directly to the registry, because registerServer would write only the classes the
    // library itself declares.
    QVERIFY(component::registry::add({other, built(), {}}));
    o = component::createObject(other, &error, QString());
    QVERIFY(!o);
    QVERIFY2(error.contains("non fornisce la classe"), qPrintable(error));
    // A library that does not provide the class is not left loaded after the failed creation.
    QVERIFY(!component::isLibraryLoaded(built()));
}

void TestScartinoComponent::unloadsWhenNoObjectRemains()
{
    // Nothing is loaded at the start, since init only registers and no earlier test keeps an
    // object.
    QVERIFY(!component::isLibraryLoaded(built()));
    component::Object a = createScartino();
    component::Object b = createScartino();
    QVERIFY(component::isLibraryLoaded(built()));
    a = component::Object();
    QVERIFY(component::isLibraryLoaded(built())); // b still lives
    // Moving hands over the reference: b becomes null, and the library stays loaded until moved is
    // cleared.
    component::Object moved = std::move(b);
    QVERIFY(b.isNull());
    QVERIFY(component::isLibraryLoaded(built()));
    moved = component::Object();
    // The library unloads only once the last live object is released.
    QVERIFY(!component::isLibraryLoaded(built()));
    // And it loads again for the next object.
    component::Object again = createScartino();
    QVERIFY(put(again, id::Infile, "y").ok());
}

// Whether the library file is mapped into this process.
static bool mapped()
{
    QFile maps("/proc/self/maps");
    // Any mapping whose path ends in /libScartino.so counts, whichever copy of the library it is.
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/libScartino.so");
}

void TestScartinoComponent::textsOutliveTheLibrary()
{
    QString sys, temp, description, source;
    {
        component::Object o = createScartino();
        QVERIFY(mapped());
        sys = get(o, id::SysDirectory).value.toText();
        temp = get(o, id::TempDirectory).value.toText();
        // The folder does not exist, so Killfile fails, and its error description and source are
        // kept for after unloading.
        const auto failed = o.invoke(id::Killfile, {Variant("/nessuna/cartella/*")});
        description = failed.error.description;
        source = failed.error.source;
    }
    // The library is gone from memory; what it handed out must still read.
    QVERIFY(!component::isLibraryLoaded(built()));
    QVERIFY(!mapped());
    // These must compare equal after the library has been unmapped, which shows they no longer
    // depend on its memory.
    QCOMPARE(sys, QStringLiteral("/usr/lib"));
    QVERIFY(!temp.isEmpty());
    QCOMPARE(description, QStringLiteral("Impossibile trovare il percorso"));
    QCOMPARE(source, QStringLiteral("Scartino.Scartino"));
}

// Runs the tests under a QCoreApplication with no GUI, which is enough for this component layer.
QTEST_GUILESS_MAIN(TestScartinoComponent)
#include "tst_scartino_component.moc"
