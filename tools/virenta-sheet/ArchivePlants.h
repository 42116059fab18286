#pragma once
// The plants of a Jet archive for the printed sheets: the table
// foglioprincipale in Latin-name order, as the plant window lists it, read
// one plant at a time.
#include "archive/printing/Booklet.h"
#include "platform/jet/Database.h"

#include <QStringList>
#include <QVector>
#include <memory>

class ArchivePlants : public printing::PlantSource {
public:
    // nullptr and an Italian message when the file cannot be opened or
    // holds no plant table.
    static std::unique_ptr<ArchivePlants> open(const QString &databasePath, const QString &password,
                                               QString *error);

    // Every plant.
    void chooseAll();
    // The named plants, in the order named: for each name, the first plant
    // in Latin-name order whose Latin name is that name, case aside. False,
    // with a message naming it, when a name is no plant's.
    bool chooseNamed(const QStringList &latinNames, QString *error);

    int count() const override { return int(m_chosen.size()); }
    bool read(int index, printing::PrintedPlant *plant, QString *error) override;

private:
    std::shared_ptr<jet::Database> m_db;
    jet::Database::Selection m_plants; // in Latin-name order
    QVector<int> m_columns;            // table columns read for a plant
    QVector<int> m_fieldColumn;        // plant record field -> index in m_columns, or -1
    QVector<qint64> m_chosen;          // row ids to print
};
