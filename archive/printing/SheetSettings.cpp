#include "archive/printing/SheetSettings.h"

#include "platform/config/Settings.h"

#include <QLocale>

namespace printing {

SheetSettings SheetSettings::fromProgramSettings(const QString &contentDir)
{
    const config::Settings settings = config::Settings::load();
    return {contentDir, settings.associationFullName, settings.associationAddress, QDate::currentDate()};
}

QString printedDate(const QDate &date)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(date, QStringLiteral("d MMMM yyyy"));
}

} // namespace printing
