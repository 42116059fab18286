#pragma once
// The abstract interfaces that a host and an in-process control library
// share: a plain C++ ABI of pure virtual functions. Both sides compile
// these headers; nothing else crosses the boundary.
//
// Reference counting: QueryInterface and CreateInstance hand out an
// interface with one reference already taken; the receiver calls Release
// when done. Dispatch arguments are passed first argument first.
#include "platform/component/ErrorInfo.h"
#include "platform/component/Guid.h"
#include "platform/component/Result.h"
#include "platform/component/TypeDesc.h"
#include "platform/component/Variant.h"

#include <cstdint>

class QWidget;

namespace component {

// The customary identifiers of the three basic interfaces.
inline constexpr Guid IID_Unknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr Guid IID_ClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr Guid IID_Dispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// Our own: a control that can show itself as a Qt widget.
inline constexpr Guid IID_ControlSurface{0x6B1C2F0E, 0x5D0A, 0x4C1E, {0x9A, 0x43, 0x3E, 0x27, 0x81, 0xB5, 0xD0, 0x64}};

inline constexpr DispId DispIdUnknown = -1;

class Unknown {
public:
    virtual HResult QueryInterface(const Guid &iid, void **out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~Unknown() = default; // objects are destroyed by Release, never by delete
};

class ClassFactory : public Unknown {
public:
    // outer: aggregation is not supported, pass null.
    virtual HResult CreateInstance(Unknown *outer, const Guid &iid, void **out) = 0;
    // Keeps the library loaded while locked, even with no instance alive.
    virtual HResult LockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

class Dispatch : public Unknown {
public:
    // The member table of this interface; valid while the object lives.
    virtual HResult GetTypeInfo(const TypeDesc **out) = 0;
    // names[0] is a member name, names[1..] its argument names (letter case
    // ignored). ids[0] receives the member's dispatch identifier, ids[i]
    // the position of argument i. Unknown names yield DispIdUnknown and
    // hr::UnknownName.
    virtual HResult GetIDsOfNames(const QString *names, int count, DispId *ids) = 0;
    // Calls member id as kind. A property put passes the new value as its
    // only argument. On hr::Exception, *error (when given) says why.
    // Unknown identifiers or kinds: hr::MemberNotFound; wrong argument
    // count: hr::BadParamCount; unusable argument: hr::TypeMismatch.
    virtual HResult Invoke(DispId id, InvokeKind kind, Variant *args, int argCount,
                           Variant *result, ErrorInfo *error) = 0;

protected:
    ~Dispatch() = default;
};

class ControlSurface : public Unknown {
public:
    // A new widget showing the control, owned by parent. It keeps the
    // object (and so its library) alive until it is destroyed.
    virtual QWidget *CreateSurface(QWidget *parent) = 0;

protected:
    ~ControlSurface() = default;
};

// The four entry points an in-process control library exports (extern "C").
using DllCanUnloadNowFn = HResult (*)();
using DllGetClassObjectFn = HResult (*)(const Guid *clsid, const Guid *iid, void **out);
using DllRegisterServerFn = HResult (*)();
using DllUnregisterServerFn = HResult (*)();

} // namespace component
