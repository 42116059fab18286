#pragma once
// The per-user registration file of in-process control libraries:
// $XDG_DATA_HOME/Virenta/components.ini (~/.local/share/... by default),
// one section per class identifier:
//
//   [{E94E33D2-4865-11D4-9E89-99E09B06C83E}]
//   Library=/opt/virenta/libScartino.so
//   ProgId=Scartino.Scartino
//   ...
//
// Libraries write their own section when registered and remove exactly it
// when unregistered; every other byte of the file stays as it was, so
// registering and then unregistering leaves the file unchanged. Hosts read
// the Library key to find the file that serves a class. Header-only:
// control libraries use it without linking to anything of the host
// (only the regular-file opener, files/RegularFile.h).
#include "component/Guid.h"
#include "files/RegularFile.h"
#include "files/ReplaceFile.h"

#include <QByteArray>
#include <QList>
#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <optional>
#include <utility>

namespace component::registry {

struct Entry {
    Guid clsid;
    // Keys in the order they are written: Library first, then the rest.
    QString library;
    QList<std::pair<QString, QString>> extra;
};

inline QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Virenta/components.ini");
}

namespace detail {

// The file split into lines, each with its own line end (the last may
// have none).
inline QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> out;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        out.append(bytes.mid(start, end - start));
        start = end;
    }
    return out;
}

inline bool isSectionHeader(const QByteArray &line)
{
    return line.trimmed().startsWith('[');
}

inline bool isSectionOf(const QByteArray &line, const Guid &clsid)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[') || !t.endsWith(']'))
        return false;
    const auto g = Guid::parse(QString::fromUtf8(t.mid(1, t.size() - 2)));
    return g && *g == clsid;
}

// Removes every section of clsid; returns whether one was found.
inline bool removeSections(QList<QByteArray> &all, const Guid &clsid)
{
    bool found = false;
    for (qsizetype i = 0; i < all.size();) {
        if (!isSectionOf(all[i], clsid)) {
            ++i;
            continue;
        }
        found = true;
        qsizetype end = i + 1;
        while (end < all.size() && !isSectionHeader(all[end]))
            ++end;
        all.remove(i, end - i);
    }
    return found;
}

// A registration file holds a few short sections; anything larger is not one.
inline constexpr qint64 MaxFileBytes = 1 << 20;

// Reads the file through the regular-file opener: never waits on a FIFO
// (which would hold the host's window forever), refuses anything but a
// regular file before a byte is read, and stops at MaxFileBytes. No file
// at all is an empty registry.
inline bool readFile(const QString &path, QByteArray *bytes, QString *error)
{
    files::FileRead file = files::readRegularFile(path, MaxFileBytes);
    *bytes = std::move(file.data);
    if (file.ok())
        return true;
    if (file.problem == files::FileProblem::Missing && file.errorNumber == ENOENT)
        return true; // nothing registered yet
    if (error) {
        QString why = file.detail;
        if (file.problem == files::FileProblem::NotRegular)
            why = QStringLiteral("non è un file ordinario");
        else if (file.problem == files::FileProblem::TooLarge)
            why = QStringLiteral("file troppo grande");
        *error = QStringLiteral("Impossibile leggere %1: %2").arg(path, why);
    }
    return false;
}

inline bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    // Nothing left to say: no file at all, as before the first entry.
    const QString why = bytes.isEmpty() ? files::removeFile(path) : files::replaceFile(path, bytes);
    if (!why.isEmpty() && error)
        *error = why;
    return why.isEmpty();
}

inline bool hasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

} // namespace detail

// Writes (or rewrites) the section of entry.clsid at the end of the file.
inline bool add(const Entry &entry, QString *error = nullptr)
{
    if (detail::hasLineBreak(entry.library)) {
        if (error)
            *error = QStringLiteral("Percorso della libreria non valido");
        return false;
    }
    for (const auto &[key, value] : entry.extra) {
        if (detail::hasLineBreak(key) || detail::hasLineBreak(value) || key.contains(QLatin1Char('='))) {
            if (error)
                *error = QStringLiteral("Voce di registrazione non valida: %1").arg(key);
            return false;
        }
    }
    const QString path = filePath();
    QByteArray bytes;
    if (!detail::readFile(path, &bytes, error))
        return false;
    QList<QByteArray> all = detail::lines(bytes);
    detail::removeSections(all, entry.clsid);
    QByteArray out = all.join();
    if (!out.isEmpty() && !out.endsWith('\n'))
        out += '\n';
    out += '[' + entry.clsid.toString().toUtf8() + "]\n";
    out += "Library=" + entry.library.toUtf8() + '\n';
    for (const auto &[key, value] : entry.extra)
        out += key.toUtf8() + '=' + value.toUtf8() + '\n';
    return detail::writeFile(path, out, error);
}

// Removes the section of clsid; a class that is not registered is no error.
inline bool remove(const Guid &clsid, QString *error = nullptr)
{
    const QString path = filePath();
    QByteArray bytes;
    if (!detail::readFile(path, &bytes, error))
        return false;
    QList<QByteArray> all = detail::lines(bytes);
    if (!detail::removeSections(all, clsid))
        return true;
    return detail::writeFile(path, all.join(), error);
}

// The value of key in the section of clsid, if there is one. A file that
// cannot be read has no values; *error (when given) then says why.
inline std::optional<QString> value(const Guid &clsid, const QString &key, QString *error = nullptr)
{
    QByteArray bytes;
    if (!detail::readFile(filePath(), &bytes, error))
        return std::nullopt;
    const QList<QByteArray> all = detail::lines(bytes);
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (!detail::isSectionOf(all[i], clsid))
            continue;
        for (qsizetype j = i + 1; j < all.size() && !detail::isSectionHeader(all[j]); ++j) {
            const QByteArray line = all[j].trimmed();
            const qsizetype eq = line.indexOf('=');
            if (eq > 0 && QString::fromUtf8(line.left(eq).trimmed()).compare(key, Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(line.mid(eq + 1).trimmed());
        }
    }
    return std::nullopt;
}

inline std::optional<QString> libraryFor(const Guid &clsid, QString *error = nullptr)
{
    return value(clsid, QStringLiteral("Library"), error);
}

} // namespace component::registry
