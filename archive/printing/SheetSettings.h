#pragma once
// What a printed page says besides the plant: where the plates are, the
// association in the footer, the date of printing.
#include <QDate>
#include <QString>

namespace printing {

struct SheetSettings {
    QString contentDir;         // its folder jpg holds the plates
    QString associationName;
    QString associationAddress;
    QDate date;

    // The program's settings for the association, today's date.
    static SheetSettings fromProgramSettings(const QString &contentDir);
};

// The date as the footer writes it, e.g. "13 dicembre 2026".
QString printedDate(const QDate &date);

} // namespace printing
