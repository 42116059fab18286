#pragma once
// The files of the content directory that the plant window reads, named by
// joining the directory and a fixed relative name with "/".
#include <QString>

namespace archive {

inline constexpr const char *kNoPage = "Pagina non disponibile";

QString databasePath(const QString &contentDir);          // dir/Fogliopriprova.mdb
QString photoFolder(const QString &contentDir);           // dir/jpg
QString pageFolder(const QString &contentDir);            // dir/html
// dir/jpg/<name>.jpg; empty when the name would lead outside the folder jpg.
QString photoPath(const QString &contentDir, const QString &photoName);
// dir/html/<page>.htm. A page name holding a path separator or ".." would
// lead outside the folder html: the page "Pagina non disponibile" is
// opened instead.
QString pagePath(const QString &contentDir, const QString &pageName);
// dir/html/<document> of element button i (0 Legno .. 4 Acqua).
QString elementDocumentPath(const QString &contentDir, int index);
QString elementDocumentName(int index);

} // namespace archive
