#include "archive/printing/PrintedPlant.h"

#include "archive/PlantRecord.h"

namespace printing {

PrintedPlant PrintedPlant::fromFields(const std::function<QString(const QString &field)> &valueOf)
{
    PrintedPlant plant;
    for (const QString &field : archive::plantFieldNames())
        plant.m_values.append(valueOf(field));
    return plant;
}

PrintedPlant PrintedPlant::fromValues(const QStringList &values)
{
    PrintedPlant plant;
    plant.m_values = values;
    return plant;
}

QString PrintedPlant::value(const QString &field) const
{
    return m_values.value(archive::plantFieldNames().indexOf(field));
}

QString PrintedPlant::latinName() const
{
    return value(QStringLiteral("Nomelatino"));
}

QString PrintedPlant::commonNameShown() const
{
    return value(QStringLiteral("Nomevolgare")).toUpper();
}

QString PrintedPlant::photoName() const
{
    return value(QStringLiteral("path"));
}

const QVector<PrintedField> &shortFields()
{
    // The grid of the sheet, read row by row: Nome volgare and Nome latino
    // head the page as its titles, the others follow here.
    static const QVector<PrintedField> fields{
        {QStringLiteral("Famiglia"), QStringLiteral("Famiglia")},
        {QStringLiteral("Habitat"), QStringLiteral("Habitat")},
        {QStringLiteral("Sapore"), QStringLiteral("Sapore")},
        {QStringLiteral("Partiusate"), QStringLiteral("Parti usate")},
        {QStringLiteral("Elementoprincipale"), QStringLiteral("El. principale")},
        {QStringLiteral("Elementisecondari"), QStringLiteral("El. secondari")},
    };
    return fields;
}

const QVector<PrintedField> &longFields()
{
    static const QVector<PrintedField> fields{
        {QStringLiteral("Principiattivi"), QStringLiteral("Principi attivi")},
        {QStringLiteral("Proprietà"), QStringLiteral("Proprietà")},
        {QStringLiteral("Indicazioni"), QStringLiteral("Indicazioni")},
        {QStringLiteral("Posologia"), QStringLiteral("Posologia")},
        {QStringLiteral("TCM"), QStringLiteral("TCM")},
    };
    return fields;
}

} // namespace printing
