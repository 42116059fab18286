#include "archive/ContentPaths.h"

#include <QDir>

namespace archive {

QString databasePath(const QString &contentDir)
{
    return contentDir + QStringLiteral("/Fogliopriprova.mdb");
}

QString photoFolder(const QString &contentDir)
{
    return contentDir + QStringLiteral("/jpg");
}

QString pageFolder(const QString &contentDir)
{
    return contentDir + QStringLiteral("/html");
}

QString photoPath(const QString &contentDir, const QString &photoName)
{
    const QString folder = contentDir + QStringLiteral("/jpg/");
    const QString path = folder + photoName + QStringLiteral(".jpg");
    // The name comes from the database: a sub-folder of jpg is fine, a way
    // out of it is not.
    if (photoName.contains(QLatin1Char('\\'))
        || !QDir::cleanPath(path).startsWith(QDir::cleanPath(folder) + QLatin1Char('/')))
        return QString();
    return path;
}

QString pagePath(const QString &contentDir, const QString &pageName)
{
    QString page = pageName;
    if (page.contains(QLatin1Char('/')) || page.contains(QLatin1Char('\\'))
        || page.contains(QLatin1String("..")) || page.contains(QChar(0)))
        page = QString::fromUtf8(kNoPage);
    return contentDir + QStringLiteral("/html/") + page + QStringLiteral(".htm");
}

QString elementDocumentName(int index)
{
    static const char *const names[5] = {"legno.rtf", "fuoco.rtf", "terra.rtf", "metallo.rtf", "acqua.rtf"};
    return index >= 0 && index < 5 ? QString::fromLatin1(names[index]) : QString();
}

QString elementDocumentPath(const QString &contentDir, int index)
{
    return contentDir + QStringLiteral("/html/") + elementDocumentName(index);
}

} // namespace archive
