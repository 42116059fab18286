#pragma once
// The data layer's messages, in the user's language.
#include "platform/files/SystemErrors.h"

#include <QCoreApplication>
#include <QString>

namespace jet::msg {

// What a failed system call met, as the end of a sentence: a resource
// that ran out is named for what it is.
inline QString systemError(int err) { return files::errorText(err); }

inline QString fileMissing(const QString &path)
{
    return QStringLiteral("Impossibile trovare il file di database '%1'.").arg(path);
}
inline QString fileUnreadable(const QString &path, const QString &reason)
{
    return QStringLiteral("Impossibile aprire il file di database '%1': %2.").arg(path, reason);
}
inline QString notJet(const QString &path)
{
    return QStringLiteral("Il file '%1' non è un database Access valido oppure è danneggiato.").arg(path);
}
inline QString unsupportedVersion(const QString &path)
{
    return QStringLiteral("Il formato del database '%1' non è supportato: si leggono i database di "
                          "Access 97 e di Access 2000-2003.").arg(path);
}
inline QString openFailed(const QString &path, int err)
{
    return QStringLiteral("Impossibile aprire il file di database '%1': %2.").arg(path, systemError(err));
}
inline QString outOfMemory() { return QStringLiteral("Memoria insufficiente per leggere l'archivio."); }
inline QString wrongPassword() { return QStringLiteral("Password non valida."); }
inline QString noDatabaseName() { return QStringLiteral("Nessun file di database indicato."); }
inline QString tableMissing(const QString &table)
{
    return QStringLiteral("Impossibile trovare la tabella o la query di input '%1'. Verificare che "
                          "esista e che il nome sia digitato correttamente.").arg(table);
}
inline QString tableDamaged(const QString &table)
{
    return QStringLiteral("Impossibile leggere la tabella '%1': il file di database è danneggiato.").arg(table);
}
inline QString tooLarge(const QString &path)
{
    return QStringLiteral("Il file '%1' è troppo grande per essere un database Access (al massimo 2 GB).").arg(path);
}
inline QString fileDamaged(const QString &path)
{
    return QStringLiteral("Il file di database '%1' è danneggiato: mancano parti del file.").arg(path);
}
inline QString fileChanged(const QString &path)
{
    return QStringLiteral("Il file di database '%1' è stato modificato mentre veniva letto: va riaperto per "
                          "leggerne la versione nuova.").arg(path);
}
inline QString longValueDamaged(const QString &path)
{
    return QStringLiteral("Impossibile leggere un testo lungo: il file di database '%1' è danneggiato.").arg(path);
}
inline QString unknownField(const QString &field)
{
    return QStringLiteral("Campo sconosciuto '%1' nell'espressione della query.").arg(field);
}
inline QString syntax(const QString &detail)
{
    return QStringLiteral("Errore di sintassi nella query: %1.").arg(detail);
}
inline QString badPattern(const QString &pattern)
{
    return QStringLiteral("Stringa modello non valida: '%1'.").arg(pattern);
}
inline QString typeMismatch() { return QStringLiteral("Tipo di dati non corrispondente nell'espressione criterio."); }
inline QString unsupported(const QString &what)
{
    return QStringLiteral("La query usa %1, che non è supportato.").arg(what);
}
inline QString tooManyTerms(int limit)
{
    return QStringLiteral("La query è troppo lunga: al massimo %1 condizioni e valori di elenchi In.").arg(limit);
}
inline QString tooDeep(int limit)
{
    return QStringLiteral("Errore di sintassi nella query: espressione troppo annidata (al massimo %1 parentesi "
                          "una dentro l'altra).").arg(limit);
}
inline QString tooComplex()
{
    return QStringLiteral("La query è troppo complessa: ridurre le condizioni o le parentesi.");
}
inline QString emptyQuery() { return QStringLiteral("L'origine dei record è vuota."); }
inline QString engine(const QString &detail)
{
    return QStringLiteral("Errore interno del motore di query: %1.").arg(detail);
}

} // namespace jet::msg
