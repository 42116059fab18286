#include "FileError.h"

#include <cerrno>

namespace scartino {

QString fileErrorText(int number)
{
    switch (number) {
    case FileNotFound: return QStringLiteral("File non trovato");
    case DeviceIoError: return QStringLiteral("Errore di I/O della periferica");
    case DiskFull: return QStringLiteral("Disco pieno");
    case PermissionDenied: return QStringLiteral("Autorizzazione negata");
    case PathFileAccessError: return QStringLiteral("Errore di accesso al percorso/file");
    case PathNotFound: return QStringLiteral("Impossibile trovare il percorso");
    default: break;
    }
    return QStringLiteral("Errore %1").arg(number);
}

int fileErrorFromErrno(int err, int missingMeans)
{
    switch (err) {
    case ENOENT: return missingMeans;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY: return PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return DiskFull; // the file cannot grow any further
    case EIO: return DeviceIoError;
    default: break;
    }
    return PathFileAccessError;
}

} // namespace scartino
