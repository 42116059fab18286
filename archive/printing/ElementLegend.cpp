#include "archive/printing/ElementLegend.h"

#include "archive/ElementPanels.h"

#include <QStringList>

namespace printing {

ElementLegend elementLegend(const QString &mainElement)
{
    const int type = archive::elementTypeIndex(mainElement.toUpper());
    if (type < 0)
        return {};
    const QString panel = QString::fromLatin1(archive::elementType(type).panel);
    // The text panel's lines and the list panels' rows read the same way.
    const QStringList rows = archive::panelRows(panel);
    ElementLegend legend;
    legend.typeName = rows.value(0).trimmed();
    legend.typeLine = rows.value(1).trimmed();
    qsizetype next = 2;
    // The narrow text panel breaks its type line after a dash.
    while (legend.typeLine.endsWith(QLatin1Char('-')) && next < rows.size())
        legend.typeLine += QLatin1Char(' ') + rows[next++].trimmed();
    QStringList words;
    for (qsizetype i = next; i < rows.size(); ++i) {
        const QString row = rows[i].simplified();
        if (!row.isEmpty())
            words.append(row);
    }
    legend.description = words.join(QLatin1Char(' '));
    return legend;
}

} // namespace printing
