#pragma once
// The type description a control library publishes for its dispatch
// interface: every member with its name, kind, dispatch identifier,
// arguments and result. Plain data, so it can live as constants in the
// library and be read by the host while the library is loaded.
#include "platform/component/Guid.h"
#include "platform/component/Variant.h"

#include <cstdint>

namespace component {

using DispId = std::int32_t;

// How a member is invoked. A read-write property has two entries, one of
// each property kind, with the same dispatch identifier.
enum class InvokeKind : std::uint8_t {
    Method = 1,
    PropertyGet = 2,
    PropertyPut = 4,
};

enum class ParamType : std::uint8_t {
    None,    // a result only: the member returns nothing
    Text,
    Int32,
    Variant, // any value (a result: "variant holding text")
};

struct ParamDesc {
    const char *name;
    ParamType type;
    bool byRef;
};

struct MemberDesc {
    const char *name;
    DispId id;
    InvokeKind kind;
    const ParamDesc *params;
    int paramCount;
    ParamType result;
};

struct TypeDesc {
    const char *name;      // interface name, e.g. "_Scartino"
    Guid iid;
    const MemberDesc *members;
    int memberCount;

    // The entry for dispatch identifier id invoked as kind, or null.
    const MemberDesc *find(DispId id, InvokeKind kind) const
    {
        for (int i = 0; i < memberCount; ++i)
            if (members[i].id == id && members[i].kind == kind)
                return &members[i];
        return nullptr;
    }
    // The first entry named name (letter case ignored), or null.
    const MemberDesc *find(const QString &name) const
    {
        for (int i = 0; i < memberCount; ++i)
            if (name.compare(QLatin1String(members[i].name), Qt::CaseInsensitive) == 0)
                return &members[i];
        return nullptr;
    }
    // The entry named name with the given kind, or null.
    const MemberDesc *find(const QString &name, InvokeKind kind) const
    {
        for (int i = 0; i < memberCount; ++i)
            if (members[i].kind == kind
                && name.compare(QLatin1String(members[i].name), Qt::CaseInsensitive) == 0)
                return &members[i];
        return nullptr;
    }
};

} // namespace component
