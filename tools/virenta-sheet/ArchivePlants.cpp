/*
 * Opens a Jet archive, selects foglioprincipale in Latin-name order, and maps each plant-record
 * field to one of the selected columns by case-folded name. Choosing fills m_chosen with row ids,
 * and read then loads one chosen row by its position in m_chosen, so open and then a choose call
 * come before count and read.
 */
#include "ArchivePlants.h"

#include "archive/PlantRecord.h"
#include "archive/printing/PrintedPlant.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
// This order decides which plant chooseNamed picks when several plants share a name.
const QString kListQuery = QStringLiteral("select * from foglioprincipale order by NomeLatino");
}

std::unique_ptr<ArchivePlants> ArchivePlants::open(const QString &databasePath, const QString &password,
                                                   QString *error)
{
    std::unique_ptr<ArchivePlants> archive(new ArchivePlants);
    archive->m_db = jet::Database::open(databasePath, password, error);
    if (!archive->m_db)
        return nullptr;
    if (!archive->m_db->select(kListQuery, &archive->m_plants, error))
        return nullptr;
    // Field names are matched as the window matches them: case aside.
    QHash<QString, int> byName;
    // If two field names fold to the same key, the later insert replaces the earlier one, so the
    // last such column is the one used.
    for (qsizetype i = 0; i < archive->m_plants.fields.size(); ++i)
        byName.insert(archive->m_plants.fields[i].toCaseFolded(), archive->m_plants.columns[i]);
    for (const QString &field : archive::plantFieldNames()) {
        // A field the table lacks gets -1, and read gives it an empty string.
        const int column = byName.value(field.toCaseFolded(), -1);
        if (column < 0) {
            archive->m_fieldColumn.append(-1);
            continue;
        }
        // m_columns lists only the columns that were found, and m_fieldColumn indexes into it. For
        // fields A, B, C with B missing: m_columns = [colA, colC] and m_fieldColumn = [0, -1, 1].
        archive->m_fieldColumn.append(int(archive->m_columns.size()));
        archive->m_columns.append(column);
    }
    return archive;
}

void ArchivePlants::chooseAll()
{
    m_chosen = m_plants.rowIds;
}

bool ArchivePlants::chooseNamed(const QStringList &latinNames, QString *error)
{
    m_chosen.clear();
    for (const QString &name : latinNames) {
        QString quoted = name;
        // Each quote inside the name is doubled so that it stays within the quoted literal.
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        QSet<qint64> matching;
        if (!m_db->matchingRows(m_plants.table, QStringLiteral("[NomeLatino] = \"") + quoted + QLatin1Char('"'),
                                &matching, error))
            return false;
        // The matching set has no order, so a scan of rowIds in Latin-name order finds the first
        // plant with that name.
        const auto first = std::find_if(m_plants.rowIds.cbegin(), m_plants.rowIds.cend(),
                                        [&](qint64 row) { return matching.contains(row); });
        if (first == m_plants.rowIds.cend()) {
            *error = QStringLiteral("nell'archivio non c'\u00e8 nessuna pianta di nome latino \u00ab%1\u00bb.").arg(name);
            return false;
        }
        m_chosen.append(*first);
    }
    return true;
}

bool ArchivePlants::read(int index, printing::PrintedPlant *plant, QString *error)
{
    QVector<jet::Value> values;
    // index is expected to be in 0..count()-1, and it picks a row id from m_chosen.
    if (!m_db->row(m_plants.table, m_chosen[index], m_columns, &values, error))
        return false;
    QStringList shown;
    for (const int at : std::as_const(m_fieldColumn))
        shown.append(at < 0 ? QString() : values[at].value_or(QString()));
    *plant = printing::PrintedPlant::fromValues(shown);
    return true;
}
