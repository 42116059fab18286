/*
 * Turns Plant records into a Jet table and writes it as a Jet 4 file. The columns follow
 * archive::plantFieldNames() in order, and toRow() lists a plant's fields in a fixed order. A row
 * therefore lines up with the columns only while the two orders agree. writePlantDb() goes from
 * plants to rows, from rows to the table, and from the table to the file.
 */
#include "testsupport/PlantFixtures.h"

#include "archive/PlantRecord.h"

namespace fixtures {

const QStringList &plantFieldNames()
{
    // Passes on the archive's own list, so the fixtures' columns carry the names and order the
    // archive uses.
    return archive::plantFieldNames();
}

QVector<jet::Column> plantColumns()
{
    QVector<jet::Column> columns;
    for (const QString &name : plantFieldNames()) {
        jet::Column c;
        c.name = name;
        // ID is a Long column, the fields the archive counts as long are Memo, and every other
        // field is Text.
        c.type = name == QLatin1String("ID") ? jet::ColumnType::Long
               : archive::isLongField(name)  ? jet::ColumnType::Memo
                                             : jet::ColumnType::Text;
        columns.append(c);
    }
    return columns;
}

QVector<Value> toRow(const Plant &p)
{
    // Fifteen values, ID first and path last. They must stay in plantFieldNames() order, or values
    // land in the wrong columns.
    return {p.ID, p.Nomevolgare, p.Nomelatino, p.Famiglia, p.Habitat,
            p.Sapore, p.Partiusate, p.Principiattivi, p.Elementoprincipale,
            p.Elementisecondari, p.Proprieta, p.Indicazioni, p.Posologia,
            p.TCM, p.path};
}

jet::Table plantTableFromRows(const QVector<QVector<Value>> &rows)
{
    jet::Table table;
    // The rows are taken as they are, with no check of their length against the columns. Only the
    // name and the columns are fixed to the plant table's.
    table.name = kPlantTableName;
    table.columns = plantColumns();
    table.rows = rows;
    return table;
}

jet::Table plantTable(const QVector<Plant> &plants)
{
    QVector<QVector<Value>> rows;
    // One row per plant, in the order given.
    rows.reserve(plants.size());
    for (const Plant &p : plants)
        rows.append(toRow(p));
    return plantTableFromRows(rows);
}

bool writePlantDb(const QString &path, const QVector<Plant> &plants,
                  const QString &password, QString *error)
{
    jet::WriteOptions options;
    // Sets only the password and leaves every other write option at its default, then uses the
    // options overload.
    options.password = password;
    return writePlantDb(path, plants, options, error);
}

bool writePlantDb(const QString &path, const QVector<Plant> &plants,
                  const jet::WriteOptions &options, QString *error)
{
    // The file holds the plant table alone; error is passed on to jet::writeJet4 unchanged.
    return jet::writeJet4(path, {plantTable(plants)}, options, error);
}

QVector<Plant> samplePlants()
{
    // Four plants with IDs 1 to 4. Some fields are std::nullopt, most of them in plant 4, so empty
    // fields sit next to filled ones.
    return {
        {.ID = "1", .Nomevolgare = "Achillea", .Nomelatino = "Achillea millefolium",
         .Famiglia = "Asteraceae", .Habitat = "Prati aridi e bordi delle strade, fino a 2.500 m",
         .Sapore = "amaro, aromatico", .Partiusate = "sommità fiorite",
         .Principiattivi = "Olio essenziale (camazulene, cineolo), flavonoidi, tannini, achilleina.",
         .Elementoprincipale = "METALLO YIN", .Elementisecondari = "Legno",
         .Proprieta = "Antinfiammatoria, spasmolitica, cicatrizzante, emmenagoga.",
         .Indicazioni = "Dismenorrea, disturbi digestivi, piccole ferite.",
         .Posologia = "Infuso: 2 g in 150 ml d'acqua, tre volte al giorno.",
         .TCM = "Muove il sangue, arresta le emorragie.", .path = "achillea"},
        {.ID = "2", .Nomevolgare = "Calendula", .Nomelatino = "Calendula officinalis",
         .Famiglia = "Asteraceae", .Habitat = "Coltivata negli orti e nei giardini",
         .Sapore = "amaro", .Partiusate = "fiori",
         .Principiattivi = "Saponine triterpeniche, carotenoidi, flavonoidi, mucillagini.",
         .Elementoprincipale = "FUOCO YANG", .Elementisecondari = "Terra",
         .Proprieta = "Antinfiammatoria, lenitiva, cicatrizzante.",
         .Indicazioni = "Dermatiti, scottature, ulcere cutanee.",
         .Posologia = "Uso esterno: unguento al 5%.", .TCM = std::nullopt, .path = "calendula"},
        {.ID = "3", .Nomevolgare = "Tarassaco", .Nomelatino = "Taraxacum officinale",
         .Famiglia = "Asteraceae", .Habitat = "Prati, incolti, ovunque in Italia",
         .Sapore = "amaro, dolce", .Partiusate = "radice, foglie",
         .Principiattivi = "Taraxacina, inulina, sali di potassio.",
         .Elementoprincipale = "LEGNO YIN", .Elementisecondari = "Acqua, Terra",
         .Proprieta = "Coleretica, diuretica, depurativa.",
         .Indicazioni = "Insufficienza epatica, stitichezza, ritenzione idrica.",
         .Posologia = "Decotto: 4 g di radice in 150 ml, due volte al giorno.",
         .TCM = "Pu Gong Ying: elimina il calore, scioglie i noduli.", .path = "tarassaco"},
        {.ID = "4", .Nomevolgare = std::nullopt, .Nomelatino = "Zea mays",
         .Famiglia = "Poaceae", .Habitat = std::nullopt, .Sapore = "dolce",
         .Partiusate = "stimmi", .Principiattivi = std::nullopt,
         .Elementoprincipale = "TERRA YANG", .Elementisecondari = std::nullopt,
         .Proprieta = "Diuretica.", .Indicazioni = "Cistiti, calcolosi renale.",
         .Posologia = std::nullopt, .TCM = std::nullopt, .path = "zea"},
    };
}

} // namespace fixtures
