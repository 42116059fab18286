#pragma once
// Shared by the Scartino tests: reach the control only as the program
// does, through the component layer and its dispatch interface.
#include "platform/component/ComponentHost.h"
#include "testsupport/NonRegularFiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace fixture {

// The library and its container as the build made them, wherever the
// test itself runs from.
inline QString builtLibrary()
{
    return QStringLiteral(SCARTINO_LIBRARY);
}

inline QString builtCall()
{
    return QStringLiteral(SCARTINO_CALL);
}

// Points the registration file at home and registers the built library
// there, so that hosts in this test find it as an installed host would.
inline bool useBuiltLibrary(const QString &home)
{
    qputenv("XDG_DATA_HOME", QFile::encodeName(home));
    QString error;
    const bool ok = component::registerServer(builtLibrary(), &error) == component::hr::Ok;
    if (!ok)
        qWarning("%s", qPrintable(error));
    return ok;
}

inline const component::Guid ScartinoClass =
    *component::Guid::parse(u"{E94E33D2-4865-11D4-9E89-99E09B06C83E}");

// The dispatch identifiers the program and other hosts bind to.
namespace id {
inline constexpr component::DispId TempDirectory = 0x68030000;
inline constexpr component::DispId WinDirectory = 0x68030001;
inline constexpr component::DispId SysDirectory = 0x68030002;
inline constexpr component::DispId Attributes = 0x68030003;
inline constexpr component::DispId Outfile = 0x68030004;
inline constexpr component::DispId Infile = 0x68030005;
inline constexpr component::DispId Movebyprop = 0x60030006;
inline constexpr component::DispId Movebyfile = 0x60030007;
inline constexpr component::DispId Killfile = 0x60030008;
inline constexpr component::DispId Copybyprop = 0x60030009;
inline constexpr component::DispId Copybyfile = 0x6003000A;
inline constexpr component::DispId Execute = 0x6003000D;
inline constexpr component::DispId FormatDrive = 0x6003000E;
} // namespace id

// A fresh control; the test fails when it cannot be created.
inline component::Object createScartino()
{
    QString error;
    component::Object object = component::createObject(ScartinoClass, &error);
    if (!object)
        qWarning("%s", qPrintable(error));
    return object;
}

inline component::CallResult get(component::Object &o, component::DispId id)
{
    return o.invoke(id, {}, component::InvokeKind::PropertyGet);
}

inline component::CallResult put(component::Object &o, component::DispId id, const QString &value)
{
    return o.invoke(id, {component::Variant(value)}, component::InvokeKind::PropertyPut);
}

// The error number of a failed call, 0 for success, -1 for a failure
// without error information.
inline int errorNumber(const component::CallResult &r)
{
    if (r.ok())
        return 0;
    return r.hr == component::hr::Exception ? r.error.number : -1;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names of the entries of a folder, sorted, hidden ones included.
inline QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Writes an executable script that appends its arguments (one per line)
// and the given environment variable to log.
inline bool writeRecorder(const QString &path, const QString &log, const char *envVar = nullptr)
{
    QByteArray script = "#!/bin/sh\n";
    if (envVar)
        script += "printf '%s\\n' \"$" + QByteArray(envVar) + "\" >> '" + QFile::encodeName(log) + "'\n";
    script += "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + QFile::encodeName(log) + "'; done\n";
    if (!writeFile(path, script))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Special files and bounded waits on FIFOs, as the library's tests name
// them.
using nonregular::FifoWatchdog;
using nonregular::kindOf;
using nonregular::makeNonRegular;

} // namespace fixture
