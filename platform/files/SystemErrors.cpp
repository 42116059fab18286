#include "platform/files/SystemErrors.h"

#include <cerrno>
#include <cstring>

namespace files {

QString errorText(int err)
{
    const char *text = nullptr;
    switch (err) {
    case ENOENT: text = "file o cartella inesistente"; break;
    case ENOTDIR: text = "una parte del percorso non è una cartella"; break;
    case EISDIR: text = "è una cartella"; break;
    case ELOOP: text = "troppi collegamenti simbolici nel percorso"; break;
    case ENAMETOOLONG: text = "nome troppo lungo"; break;
    case EACCES:
    case EPERM: text = "permesso negato"; break;
    case EROFS: text = "file system in sola lettura"; break;
    case ETXTBSY: text = "file in uso"; break;
    case EBUSY: text = "risorsa occupata"; break;
    case EEXIST: text = "il file esiste già"; break;
    case ENOSPC: text = "spazio esaurito sul disco"; break;
    case EDQUOT: text = "quota disco superata"; break;
    case EFBIG: text = "il file supera la dimensione massima consentita"; break;
    case EIO: text = "errore di lettura o scrittura sul dispositivo"; break;
    case EMFILE: text = "troppi file aperti dal programma"; break;
    case ENFILE: text = "troppi file aperti nel sistema"; break;
    case ENOMEM: text = "memoria insufficiente"; break;
    case EAGAIN: text = "risorsa temporaneamente non disponibile"; break;
    case ENXIO: text = "dispositivo o indirizzo inesistente"; break;
    case ENODEV: text = "dispositivo inesistente"; break;
    case EXDEV: text = "collegamento tra file system diversi"; break;
    case EINVAL: text = "argomento non valido"; break;
    case EPIPE: text = "chi riceveva i dati ha chiuso il collegamento"; break;
    case ESTALE: text = "file remoto non più valido"; break;
    default: break;
    }
    if (text)
        return QString::fromUtf8(text);
    return QStringLiteral("%1 (errore %2)").arg(QString::fromLocal8Bit(std::strerror(err))).arg(err);
}

} // namespace files
