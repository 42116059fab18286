#include "Scartino.h"

#include "FileError.h"
#include "FileServices.h"
#include "RefusedOpen.h"
#include "ScartinoIds.h"
#include "ScartinoSurface.h"
#include "ScartinoTypeDesc.h"
#include "Server.h"

#include <QFile>

namespace scartino {

using component::DispId;
using component::HResult;
using component::InvokeKind;
using component::ParamType;
using component::Variant;
namespace hr = component::hr;

Scartino::Scartino()
{
    server::objectCreated();
}

Scartino::~Scartino()
{
    server::objectDestroyed();
}

HResult Scartino::QueryInterface(const component::Guid &iid, void **out)
{
    if (!out)
        return hr::Pointer;
    if (iid == component::IID_Unknown || iid == component::IID_Dispatch || iid == IID__Scartino) {
        *out = static_cast<component::Dispatch *>(this);
    } else if (iid == component::IID_ControlSurface) {
        *out = static_cast<component::ControlSurface *>(this);
    } else {
        *out = nullptr;
        return hr::NoInterface;
    }
    AddRef();
    return hr::Ok;
}

std::uint32_t Scartino::AddRef()
{
    return ++m_refs;
}

std::uint32_t Scartino::Release()
{
    const std::uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

HResult Scartino::GetTypeInfo(const component::TypeDesc **out)
{
    if (!out)
        return hr::Pointer;
    *out = &scartinoTypeDesc();
    return hr::Ok;
}

HResult Scartino::GetIDsOfNames(const QString *names, int count, DispId *ids)
{
    if (!names || !ids || count < 1)
        return hr::InvalidArg;
    const component::TypeDesc &desc = scartinoTypeDesc();
    const component::MemberDesc *member = desc.find(names[0]);
    for (int i = 0; i < count; ++i)
        ids[i] = component::DispIdUnknown;
    if (!member)
        return hr::UnknownName;
    ids[0] = member->id;
    // Argument names: look in every entry of the member (a property's
    // argument lives on its put entry).
    HResult result = hr::Ok;
    for (int i = 1; i < count; ++i) {
        for (int m = 0; m < desc.memberCount && ids[i] == component::DispIdUnknown; ++m) {
            const component::MemberDesc &entry = desc.members[m];
            if (entry.id != member->id)
                continue;
            for (int p = 0; p < entry.paramCount; ++p)
                if (names[i].compare(QLatin1String(entry.params[p].name), Qt::CaseInsensitive) == 0)
                    ids[i] = p;
        }
        if (ids[i] == component::DispIdUnknown)
            result = hr::UnknownName;
    }
    return result;
}

namespace {

// A copy in memory of its own. Texts built from literals point into this
// library's constant data; the host may keep them after the library has
// been unloaded.
QString owned(const QString &text)
{
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}

} // namespace

HResult Scartino::fail(int fileError, component::ErrorInfo *error) const
{
    if (error) {
        error->number = fileError;
        error->source = owned(QString::fromLatin1(ProgId));
        error->description = owned(fileErrorText(fileError));
    }
    return hr::Exception;
}

HResult Scartino::Invoke(DispId id, InvokeKind kind, Variant *args, int argCount, Variant *result,
                         component::ErrorInfo *error)
{
    const component::MemberDesc *member = scartinoTypeDesc().find(id, kind);
    if (!member)
        return hr::MemberNotFound;
    if (argCount != member->paramCount || (argCount > 0 && !args))
        return hr::BadParamCount;
    for (int i = 0; i < argCount; ++i) {
        bool ok = true;
        if (member->params[i].type == ParamType::Int32)
            args[i].toInt(&ok);
        if (!ok)
            return hr::TypeMismatch;
    }
    if (result)
        *result = Variant();
    if (error)
        error->clear();
    auto text = [&](int i) { return args[i].toText(); };
    auto give = [&](const QString &value) {
        if (result)
            *result = Variant(owned(value));
    };

    switch (id) {
    case dispid::Infile:
        if (kind == InvokeKind::PropertyGet)
            give(m_infile);
        else
            m_infile = text(0);
        return hr::Ok;
    case dispid::Outfile:
        if (kind == InvokeKind::PropertyGet)
            give(m_outfile);
        else
            m_outfile = text(0);
        return hr::Ok;
    case dispid::Movebyprop:
        files::move(m_infile, m_outfile); // the outcome is not reported
        return hr::Ok;
    case dispid::Movebyfile: {
        const QString out = text(1);
        files::move(text(0), out);
        // The caller's outputfile comes back through the 8-bit encoding.
        args[1].assignThroughRef(QFile::decodeName(QFile::encodeName(out)));
        return hr::Ok;
    }
    case dispid::Attributes:
        give(QString::number(files::attributes(m_infile)));
        return hr::Ok;
    case dispid::Killfile:
        if (const int e = files::kill(text(0)))
            return fail(e, error);
        return hr::Ok;
    case dispid::Copybyprop:
        if (const int e = files::copy(m_infile, m_outfile))
            return fail(e, error);
        return hr::Ok;
    case dispid::Copybyfile:
        if (const int e = files::copy(text(0), text(1)))
            return fail(e, error);
        return hr::Ok;
    case dispid::Execute:
        // The caller hears nothing back. The desktop's answer comes later
        // and runs code of this library: it stays loaded until then.
        server::lock();
        if (!files::openWithDefaultApplication(text(0), [](const QString &file, bool opened) {
                if (!opened)
                    sayNothingOpened(file);
                server::unlock();
            }))
            server::unlock(); // a missing file: nothing to open, nothing said
        return hr::Ok;
    case dispid::SysDirectory:
        give(files::systemDirectory());
        return hr::Ok;
    case dispid::WinDirectory:
        give(files::windowsDirectory());
        return hr::Ok;
    case dispid::TempDirectory:
        give(files::tempDirectory());
        return hr::Ok;
    case dispid::FormatDrive:
        // handle (args[0]) names the owner window on Windows; the disk
        // utility here is a program of its own.
        files::openDiskUtility(files::driveNumber(text(1)));
        return hr::Ok;
    default:
        break;
    }
    return hr::MemberNotFound;
}

QWidget *Scartino::CreateSurface(QWidget *parent)
{
    return new ScartinoSurface(static_cast<component::Dispatch *>(this), parent);
}

} // namespace scartino
