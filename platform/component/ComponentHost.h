#pragma once
// Host side of the component layer: create a control by class identifier
// and call it through its dispatch interface.
//
//   #include "component/ComponentHost.h"
//
//   QString error;
//   component::Object file = component::createObject(
//       *component::Guid::parse(u"{E94E33D2-4865-11D4-9E89-99E09B06C83E}"), &error);
//   if (!file)
//       qWarning() << error;                       // Italian text, ready to show
//   file.invoke(0x6003000D, {component::Variant(path)});  // Execute(path)
//   file.call("Execute", {component::Variant(path)});     // the same, by name
//   file.put("Infile", QStringLiteral("/tmp/a"));
//   QString in = file.get("Infile").value.toText();
//   QWidget *face = file.createSurface(parentWidget);      // the control's face
//
// The library is looked for in order: the path registered for the class
// in the per-user registration file (component/Registry.h), the file
// beside the executable (a build tree), the installed private folder
// (InstalledLibraryFolder, relative to the executable's folder). The
// first that loads and serves the class is used; when an earlier one
// fails (missing, not a regular file, not a library, wrong exports), a
// warning in the category "virenta.component" names it, says why and
// names the library used instead. Only regular files reach the loader,
// and only from absolute paths that no one but the user and root can
// change (component/TrustedPath.h): a library in a folder others may
// write, or named relative to the working folder, is refused.
// A library is loaded on the first createObject and unloaded once no
// object of it remains (the library's DllCanUnloadNow says so).
// Everything runs on the thread that uses it (the user-interface thread).
#include "component/ErrorInfo.h"
#include "component/Guid.h"
#include "component/Interfaces.h"
#include "component/Result.h"
#include "component/TypeDesc.h"
#include "component/Variant.h"

#include <QString>

#include <memory>
#include <vector>

class QWidget;

namespace component {

struct LoadedLibrary; // one loaded library file, shared by its objects

// The outcome of one dispatch call.
struct CallResult {
    HResult hr = hr::Ok;
    Variant value;   // the member's result (empty when it returns nothing)
    ErrorInfo error; // filled when hr == hr::Exception

    bool ok() const { return succeeded(hr); }
    // "errore N: text" for a failed call with error info, else a short
    // description of the result code.
    QString message() const;
};

// One object of a control library, held through its dispatch interface.
// Move-only; releases the object (and lets the library unload) when it
// goes away.
class Object {
public:
    Object() = default;
    ~Object();
    Object(Object &&other) noexcept;
    Object &operator=(Object &&other) noexcept;
    Object(const Object &) = delete;
    Object &operator=(const Object &) = delete;

    explicit operator bool() const { return m_dispatch != nullptr; }
    bool isNull() const { return m_dispatch == nullptr; }

    // By dispatch identifier (late binding as the host's design does it).
    // By-reference arguments (Variant::byRef) are written back in place.
    CallResult invoke(DispId id, std::vector<Variant> args = {},
                      InvokeKind kind = InvokeKind::Method);
    // By name, resolved through GetIDsOfNames.
    CallResult call(const QString &method, std::vector<Variant> args = {});
    CallResult get(const QString &property);
    CallResult put(const QString &property, const Variant &value);

    // DispIdUnknown when the object has no member of that name.
    DispId idOfName(const QString &name) const;
    // The library's own description of the interface (null for a null object).
    const TypeDesc *typeInfo() const;
    // The control's face as a widget owned by parent; null when the object
    // has none.
    QWidget *createSurface(QWidget *parent);
    // The file the object was loaded from.
    QString libraryPath() const;

    Dispatch *dispatch() const { return m_dispatch; }

private:
    friend Object createObject(const Guid &, QString *, const QString &);
    Object(Dispatch *dispatch, std::shared_ptr<LoadedLibrary> library);
    void reset();

    Dispatch *m_dispatch = nullptr;
    std::shared_ptr<LoadedLibrary> m_library;
};

// Where an installed program keeps its control libraries, relative to the
// executable's folder (bin/ -> lib/virenta/); the install rules set it.
inline constexpr const char *InstalledLibraryFolder = VIRENTA_INSTALLED_LIBRARY;

// Creates an object of class clsid from the first library that serves it:
// the registered one, else the file besideExecutable in the executable's
// folder, else that file in InstalledLibraryFolder. On failure the object
// is null and *error (when given) says why, in Italian, for each library
// tried.
Object createObject(const Guid &clsid, QString *error = nullptr,
                    const QString &besideExecutable = QStringLiteral("libScartino.so"));

// Loads the library file and calls its DllRegisterServer /
// DllUnregisterServer. libraryPath may be relative to the current folder;
// the file it names must be one a host would load.
HResult registerServer(const QString &libraryPath, QString *error = nullptr);
HResult unregisterServer(const QString &libraryPath, QString *error = nullptr);

// Unloads every loaded library whose DllCanUnloadNow agrees. Called by
// Object when it releases its object; call it after destroying a control
// surface to let the library go as soon as possible.
void freeUnusedLibraries();
// Whether a library file is loaded at the moment (for diagnostics/tests).
bool isLibraryLoaded(const QString &libraryPath);

// Text for a result code, e.g. "membro non trovato (0x80020003)".
QString describeResult(HResult hr);

} // namespace component
