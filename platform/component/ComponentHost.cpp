#include "component/ComponentHost.h"

#include "component/Registry.h"
#include "component/TrustedPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QWidget>

#include <cstring>
#include <map>

Q_LOGGING_CATEGORY(lcComponent, "virenta.component")

namespace component {

struct LoadedLibrary {
    QString path; // absolute file path
    QLibrary library;
    DllCanUnloadNowFn canUnloadNow = nullptr;
    DllGetClassObjectFn getClassObject = nullptr;
};

namespace {

// Every library loaded by this process, by canonical path. Kept until its
// DllCanUnloadNow agrees to go.
std::map<QString, std::shared_ptr<LoadedLibrary>> &loadedLibraries()
{
    static std::map<QString, std::shared_ptr<LoadedLibrary>> libraries;
    return libraries;
}

// Absolute but with links kept: a library registered as libX.so keeps
// that name, so an upgrade that moves the link is picked up.
QString canonical(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::shared_ptr<LoadedLibrary> loadLibrary(const QString &path, QString *error)
{
    // Code comes only from where no one but the user and root can put it:
    // never from a path relative to whatever the working folder is, never
    // from a folder others may write. Only a regular file reaches the
    // loader, which would otherwise wait on a FIFO for ever.
    if (const QString why = whyUntrusted(path); !why.isEmpty()) {
        if (error)
            *error = QStringLiteral("Impossibile caricare la libreria %1: %2").arg(path, why);
        return nullptr;
    }
    const QString key = canonical(path);
    auto &libraries = loadedLibraries();
    if (auto it = libraries.find(key); it != libraries.end())
        return it->second;

    auto lib = std::make_shared<LoadedLibrary>();
    lib->path = key;
    lib->library.setFileName(key);
    if (!lib->library.load()) {
        if (error)
            *error = QStringLiteral("Impossibile caricare la libreria %1: %2")
                         .arg(path, lib->library.errorString());
        return nullptr;
    }
    lib->canUnloadNow = reinterpret_cast<DllCanUnloadNowFn>(lib->library.resolve("DllCanUnloadNow"));
    lib->getClassObject = reinterpret_cast<DllGetClassObjectFn>(lib->library.resolve("DllGetClassObject"));
    if (!lib->canUnloadNow || !lib->getClassObject) {
        if (error)
            *error = QStringLiteral("La libreria %1 non è un server di componenti").arg(path);
        lib->library.unload();
        return nullptr;
    }
    libraries.emplace(key, lib);
    return lib;
}

// Calls one of the registration entry points of the file at path.
HResult callRegistration(const QString &path, const char *entry, QString *error)
{
    if (!QFileInfo::exists(path)) {
        if (error)
            *error = QStringLiteral("Libreria non trovata: %1").arg(path);
        return hr::LibraryNotLoaded;
    }
    // Named on the command line, so relative to the working folder: the
    // registration records it absolute, and the same rules as for loading
    // apply to where it lies.
    if (const QString why = whyUntrusted(canonical(path)); !why.isEmpty()) {
        if (error)
            *error = QStringLiteral("Impossibile caricare la libreria %1: %2").arg(path, why);
        return hr::LibraryNotLoaded;
    }
    QLibrary library(canonical(path));
    if (!library.load()) {
        if (error)
            *error = QStringLiteral("Impossibile caricare la libreria %1: %2")
                         .arg(path, library.errorString());
        return hr::LibraryNotLoaded;
    }
    auto fn = reinterpret_cast<DllRegisterServerFn>(library.resolve(entry));
    HResult result = hr::NotImplemented;
    if (fn)
        result = fn();
    if (failed(result) && error)
        // The library itself logs why, where it can (before this line).
        *error = QStringLiteral("%1 della libreria %2 non riuscita: %3.")
                     .arg(std::strcmp(entry, "DllRegisterServer") == 0 ? QStringLiteral("Registrazione")
                                                                        : QStringLiteral("Rimozione della registrazione"),
                          path, describeResult(result));
    // Unload only if nothing else of ours holds the library.
    if (!loadedLibraries().count(canonical(path)))
        library.unload();
    return result;
}

} // namespace

QString describeResult(HResult r)
{
    const char *text = nullptr;
    switch (r) {
    case hr::Ok: text = "riuscito"; break;
    case hr::False: text = "riuscito (falso)"; break;
    case hr::NotImplemented: text = "non implementato"; break;
    case hr::NoInterface: text = "interfaccia non supportata"; break;
    case hr::Pointer: text = "puntatore non valido"; break;
    case hr::Fail: text = "errore non specificato"; break;
    case hr::InvalidArg: text = "argomento non valido"; break;
    case hr::OutOfMemory: text = "memoria insufficiente"; break;
    case hr::NoAggregation: text = "aggregazione non supportata"; break;
    case hr::ClassNotAvailable: text = "classe non disponibile"; break;
    case hr::ClassNotRegistered: text = "classe non registrata"; break;
    case hr::LibraryNotLoaded: text = "libreria non caricata"; break;
    case hr::RegistrationFailed: text = "registrazione non riuscita"; break;
    case hr::UnknownInterface: text = "interfaccia sconosciuta"; break;
    case hr::MemberNotFound: text = "membro non trovato"; break;
    case hr::TypeMismatch: text = "tipo non corrispondente"; break;
    case hr::UnknownName: text = "nome sconosciuto"; break;
    case hr::Exception: text = "eccezione"; break;
    case hr::BadParamCount: text = "numero di parametri non valido"; break;
    default: break;
    }
    const QString code = QStringLiteral("0x%1").arg(static_cast<std::uint32_t>(r), 8, 16, QLatin1Char('0'));
    return text ? QStringLiteral("%1 (%2)").arg(QString::fromUtf8(text), code) : code;
}

QString CallResult::message() const
{
    if (hr == hr::Exception && error.isSet())
        return QStringLiteral("errore %1: %2").arg(error.number).arg(error.description);
    return describeResult(hr);
}

Object::Object(Dispatch *dispatch, std::shared_ptr<LoadedLibrary> library)
    : m_dispatch(dispatch), m_library(std::move(library))
{
}

Object::~Object() { reset(); }

Object::Object(Object &&other) noexcept
    : m_dispatch(std::exchange(other.m_dispatch, nullptr)), m_library(std::move(other.m_library))
{
}

Object &Object::operator=(Object &&other) noexcept
{
    if (this != &other) {
        reset();
        m_dispatch = std::exchange(other.m_dispatch, nullptr);
        m_library = std::move(other.m_library);
    }
    return *this;
}

void Object::reset()
{
    if (!m_dispatch)
        return;
    std::exchange(m_dispatch, nullptr)->Release();
    m_library.reset();
    freeUnusedLibraries();
}

CallResult Object::invoke(DispId id, std::vector<Variant> args, InvokeKind kind)
{
    CallResult r;
    if (!m_dispatch) {
        r.hr = hr::Pointer;
        return r;
    }
    r.hr = m_dispatch->Invoke(id, kind, args.data(), static_cast<int>(args.size()), &r.value, &r.error);
    return r;
}

CallResult Object::call(const QString &method, std::vector<Variant> args)
{
    const DispId id = idOfName(method);
    if (id == DispIdUnknown) {
        CallResult r;
        r.hr = m_dispatch ? hr::UnknownName : hr::Pointer;
        return r;
    }
    return invoke(id, std::move(args), InvokeKind::Method);
}

CallResult Object::get(const QString &property)
{
    const DispId id = idOfName(property);
    if (id == DispIdUnknown) {
        CallResult r;
        r.hr = m_dispatch ? hr::UnknownName : hr::Pointer;
        return r;
    }
    return invoke(id, {}, InvokeKind::PropertyGet);
}

CallResult Object::put(const QString &property, const Variant &value)
{
    const DispId id = idOfName(property);
    if (id == DispIdUnknown) {
        CallResult r;
        r.hr = m_dispatch ? hr::UnknownName : hr::Pointer;
        return r;
    }
    return invoke(id, {value}, InvokeKind::PropertyPut);
}

DispId Object::idOfName(const QString &name) const
{
    DispId id = DispIdUnknown;
    if (!m_dispatch || failed(m_dispatch->GetIDsOfNames(&name, 1, &id)))
        return DispIdUnknown;
    return id;
}

const TypeDesc *Object::typeInfo() const
{
    const TypeDesc *desc = nullptr;
    if (!m_dispatch || failed(m_dispatch->GetTypeInfo(&desc)))
        return nullptr;
    return desc;
}

QWidget *Object::createSurface(QWidget *parent)
{
    if (!m_dispatch)
        return nullptr;
    ControlSurface *surface = nullptr;
    if (failed(m_dispatch->QueryInterface(IID_ControlSurface, reinterpret_cast<void **>(&surface))) || !surface)
        return nullptr;
    QWidget *widget = surface->CreateSurface(parent);
    surface->Release();
    if (widget && QCoreApplication::instance()) {
        // The face holds the object; once it is gone the library may go
        // too, but only after its destructor (library code) has returned.
        QObject::connect(widget, &QObject::destroyed, QCoreApplication::instance(),
                         [] { freeUnusedLibraries(); }, Qt::QueuedConnection);
    }
    return widget;
}

QString Object::libraryPath() const
{
    return m_library ? m_library->path : QString();
}

namespace {

// One place a class's library may be.
struct Candidate {
    QString path;
    QString origin; // for the log: where the path came from
    bool registered = false;
};

// The places a class's library is looked for, in order: the registered
// path, the file beside the executable (a build tree), the installed
// private folder.
std::vector<Candidate> candidatesFor(const Guid &clsid, const QString &fileName, QString *registryError)
{
    std::vector<Candidate> list;
    if (const auto registered = registry::libraryFor(clsid, registryError))
        list.push_back({*registered, QStringLiteral("libreria registrata in %1").arg(registry::filePath()), true});
    if (!fileName.isEmpty()) {
        const QDir programFolder(QCoreApplication::applicationDirPath());
        list.push_back({programFolder.filePath(fileName), QStringLiteral("libreria accanto al programma"), false});
        list.push_back({QDir::cleanPath(programFolder.filePath(QLatin1String(InstalledLibraryFolder) +
                                                               QLatin1Char('/') + fileName)),
                        QStringLiteral("libreria installata"), false});
    }
    return list;
}

// A new object of clsid from the library at path, with the library that
// holds it; null and *error when the library cannot give one.
struct NewObject {
    Dispatch *dispatch = nullptr;
    std::shared_ptr<LoadedLibrary> library;
};

NewObject instantiate(const QString &path, const Guid &clsid, QString *error)
{
    auto lib = loadLibrary(path, error);
    if (!lib)
        return {};

    ClassFactory *factory = nullptr;
    HResult r = lib->getClassObject(&clsid, &IID_ClassFactory, reinterpret_cast<void **>(&factory));
    if (failed(r) || !factory) {
        *error = QStringLiteral("La libreria %1 non fornisce la classe %2: %3")
                     .arg(path, clsid.toString(), describeResult(r));
        lib.reset();
        freeUnusedLibraries();
        return {};
    }
    Dispatch *dispatch = nullptr;
    r = factory->CreateInstance(nullptr, IID_Dispatch, reinterpret_cast<void **>(&dispatch));
    factory->Release();
    if (failed(r) || !dispatch) {
        *error = QStringLiteral("Impossibile creare l'oggetto %1 dalla libreria %2: %3")
                     .arg(clsid.toString(), path, describeResult(r));
        lib.reset();
        freeUnusedLibraries();
        return {};
    }
    return {dispatch, lib};
}

} // namespace

Object createObject(const Guid &clsid, QString *error, const QString &besideExecutable)
{
    QString registryError;
    const std::vector<Candidate> candidates = candidatesFor(clsid, besideExecutable, &registryError);

    // What went wrong on the way, for the log and the caller.
    QStringList failures;
    if (!registryError.isEmpty())
        failures << registryError;
    QStringList tried;
    for (const Candidate &c : candidates) {
        const QString key = canonical(c.path);
        if (tried.contains(key))
            continue;
        tried << key;
        // A fall-back that is simply not there is no fault: a build tree
        // has no installed folder, an installed program no build tree.
        if (!c.registered && !QFileInfo::exists(c.path) && !QFileInfo(c.path).isSymLink())
            continue;
        QString why;
        NewObject created = instantiate(c.path, clsid, &why);
        if (created.dispatch) {
            if (!failures.isEmpty())
                qCWarning(lcComponent, "%s", qUtf8Printable(
                    QStringLiteral("Classe %1: %2. Usata invece la libreria %3 [%4].")
                        .arg(clsid.toString(), failures.join(QStringLiteral("; ")), c.path, c.origin)));
            return Object(created.dispatch, std::move(created.library));
        }
        failures << QStringLiteral("%1 [%2]").arg(why, c.origin);
    }

    const QString message = failures.isEmpty()
        ? QStringLiteral("Classe non registrata: %1").arg(clsid.toString())
        : QStringLiteral("Impossibile creare un oggetto della classe %1: %2")
              .arg(clsid.toString(), failures.join(QStringLiteral("; ")));
    if (!failures.isEmpty())
        qCWarning(lcComponent, "%s", qUtf8Printable(message));
    if (error)
        *error = message;
    return {};
}

HResult registerServer(const QString &libraryPath, QString *error)
{
    return callRegistration(libraryPath, "DllRegisterServer", error);
}

HResult unregisterServer(const QString &libraryPath, QString *error)
{
    return callRegistration(libraryPath, "DllUnregisterServer", error);
}

void freeUnusedLibraries()
{
    auto &libraries = loadedLibraries();
    for (auto it = libraries.begin(); it != libraries.end();) {
        const auto &lib = it->second;
        if (lib->canUnloadNow() == hr::Ok) {
            lib->library.unload();
            it = libraries.erase(it);
        } else {
            ++it;
        }
    }
}

bool isLibraryLoaded(const QString &libraryPath)
{
    return loadedLibraries().count(canonical(libraryPath)) > 0;
}

} // namespace component
