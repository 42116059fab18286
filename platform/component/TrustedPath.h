#pragma once
// Code is loaded only from files that no one but the user and root can
// change, or put in place.
//
// A library path is trusted when it is absolute, leads to a regular file,
// and every step of the way is owned by the user (the effective user) or
// root and writable by no one else: the file itself, the folder that
// holds it, and every folder passed on the way there, links followed one
// by one, so a link is trusted only if it lies in such a folder and leads
// to such a place. A folder above the file's own may be writable by all
// only when it is sticky (as /tmp is) and the entry passed in it belongs
// to the user or root: there, no one else can rename, remove or replace
// that entry. The file's own folder is never writable by others, sticky
// or not: anyone could put a file there under a name not yet taken.
// Being writable by the group counts as writable by others.
#include <QString>

namespace component {

// Why the library at path must not be loaded, in Italian (a phrase to
// follow a colon), or an empty text when it may be.
QString whyUntrusted(const QString &path);

} // namespace component
