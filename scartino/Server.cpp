// The library's four entry points: class object, unload test and
// registration in the per-user registration file.
#include "Scartino.h"
#include "ScartinoIds.h"
#include "Server.h"

#include "component/Registry.h"

#include <QFileInfo>
#include <QLoggingCategory>

#include <atomic>
#include <dlfcn.h>

#define SCARTINO_EXPORT extern "C" __attribute__((visibility("default")))

Q_LOGGING_CATEGORY(lcServer, "virenta.component")

namespace scartino {

using component::HResult;
namespace hr = component::hr;

namespace {

std::atomic<long> liveObjects{0};
std::atomic<long> serverLocks{0};

// The one class object; it lives as long as the library and does not
// count as an object of its own.
class ScartinoFactory final : public component::ClassFactory {
public:
    HResult QueryInterface(const component::Guid &iid, void **out) override
    {
        if (!out)
            return hr::Pointer;
        if (iid == component::IID_Unknown || iid == component::IID_ClassFactory) {
            *out = static_cast<component::ClassFactory *>(this);
            return hr::Ok;
        }
        *out = nullptr;
        return hr::NoInterface;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }

    HResult CreateInstance(component::Unknown *outer, const component::Guid &iid, void **out) override
    {
        if (!out)
            return hr::Pointer;
        *out = nullptr;
        if (outer)
            return hr::NoAggregation;
        auto *object = new Scartino; // one reference, ours
        const HResult r = object->QueryInterface(iid, out);
        object->Release();
        return r;
    }

    HResult LockServer(bool lock) override
    {
        lock ? server::lock() : server::unlock();
        return hr::Ok;
    }
};

ScartinoFactory factory;

// The file this code was loaded from, as the loader named it.
QString libraryPath()
{
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void *>(&libraryPath), &info) || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteFilePath();
}

} // namespace

namespace server {
void objectCreated() { ++liveObjects; }
void objectDestroyed() { --liveObjects; }
void lock() { ++serverLocks; }
void unlock() { --serverLocks; }
} // namespace server

} // namespace scartino

using namespace scartino;

SCARTINO_EXPORT HResult DllCanUnloadNow()
{
    return liveObjects == 0 && serverLocks == 0 ? hr::Ok : hr::False;
}

SCARTINO_EXPORT HResult DllGetClassObject(const component::Guid *clsid, const component::Guid *iid, void **out)
{
    if (!clsid || !iid || !out)
        return hr::Pointer;
    *out = nullptr;
    if (*clsid != CLSID_Scartino)
        return hr::ClassNotAvailable;
    return factory.QueryInterface(*iid, out);
}

SCARTINO_EXPORT HResult DllRegisterServer()
{
    const QString path = libraryPath();
    if (path.isEmpty())
        return hr::RegistrationFailed;
    component::registry::Entry entry;
    entry.clsid = CLSID_Scartino;
    entry.library = path;
    entry.extra = {
        {QStringLiteral("ProgId"), QString::fromLatin1(ProgId)},
        {QStringLiteral("Description"), QString::fromUtf8(FileDescription)},
        {QStringLiteral("Control"), QStringLiteral("1")},
        {QStringLiteral("Interface"), IID__Scartino.toString()},
        {QStringLiteral("EventInterface"), DIID___Scartino.toString()},
        {QStringLiteral("TypeLib"), LIBID_Scartino.toString()},
        {QStringLiteral("TypeLibName"), QString::fromLatin1(TypeLibName)},
        {QStringLiteral("TypeLibVersion"), QString::fromLatin1(TypeLibVersion)},
        {QStringLiteral("TypeLibLocale"), QString::fromLatin1(TypeLibLocale)},
        {QStringLiteral("FileVersion"), QStringLiteral("3.0.4")},
    };
    QString error;
    if (component::registry::add(entry, &error))
        return hr::Ok;
    // The entry points answer with a result code only: the reason goes to
    // the log, where the one who registers reads it.
    qCWarning(lcServer, "%s", qUtf8Printable(error));
    return hr::RegistrationFailed;
}

SCARTINO_EXPORT HResult DllUnregisterServer()
{
    QString error;
    if (component::registry::remove(CLSID_Scartino, &error))
        return hr::Ok;
    qCWarning(lcServer, "%s", qUtf8Printable(error));
    return hr::RegistrationFailed;
}
