#include "JetWriter.h"

#include "JetBytes.h"
#include "JetCatalog.h"
#include "JetHeader.h"
#include "JetPages.h"
#include "JetRow.h"
#include "JetTableDef.h"
#include "JetText.h"
#include "JetUsageMap.h"
#include "FileReplacer.h"

#include <QSet>

namespace jet {

using namespace detail;

namespace {

constexpr int kMaxNameChars = 64;
constexpr int kMaxColumns = 255;
constexpr uint32_t kMapPage = 1;
constexpr uint32_t kCatalogPage = 2;

struct PreparedTable {
    StoredTable def;
    QVector<QVector<Cell>> cells;
    QVector<QByteArray> rows;      // encoded
    QVector<RowPage> dataPages;
    uint32_t definitionPage = 0;
    int definitionPages = 0;
    uint32_t firstDataPage = 0;
    uint32_t usageMap = 0;
    uint32_t freeMap = 0;
};

QString checkName(const QString &name, const QString &what)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("%1 senza nome.").arg(what);
    if (name.size() > kMaxNameChars)
        return QStringLiteral("%1 «%2»: il nome supera %3 caratteri.").arg(what, name).arg(kMaxNameChars);
    // Characters the engine does not take in object names.
    static const QString forbidden = QStringLiteral(".!`[]");
    for (QChar c : name)
        if (forbidden.contains(c) || c.unicode() < 0x20)
            return QStringLiteral("%1 «%2»: il nome contiene un carattere non ammesso.").arg(what, name);
    if (name.startsWith(QLatin1Char(' ')))
        return QStringLiteral("%1 «%2»: il nome non può iniziare con uno spazio.").arg(what, name);
    // Readers would take its stored form for compressed text.
    if (name.startsWith(QChar(kCompressionMarkChar)))
        return QStringLiteral("%1 «%2»: il nome non può iniziare con il carattere U+FEFF.").arg(what, name);
    return {};
}

// After a leading U+FEFF: the first character compressed text cannot write.
QChar firstUnstorable(const QString &text)
{
    for (QChar c : text)
        if ((c.unicode() & 0xff) == 0)
            return c;
    return {};
}

bool prepareUserTable(const Table &table, PreparedTable *out, QString *error)
{
    if (QString e = checkName(table.name, QStringLiteral("Tabella")); !e.isEmpty()) {
        *error = e;
        return false;
    }
    if (table.columns.isEmpty() || table.columns.size() > kMaxColumns) {
        *error = QStringLiteral("Tabella «%1»: servono da 1 a %2 colonne.").arg(table.name).arg(kMaxColumns);
        return false;
    }
    StoredTable def;
    def.name = table.name;
    QSet<QString> seen;
    for (const Column &c : table.columns) {
        const QString where = QStringLiteral("Tabella «%1», colonna").arg(table.name);
        if (QString e = checkName(c.name, where); !e.isEmpty()) {
            *error = e;
            return false;
        }
        if (seen.contains(c.name.toCaseFolded())) {
            *error = QStringLiteral("Tabella «%1»: la colonna «%2» compare due volte.").arg(table.name, c.name);
            return false;
        }
        seen.insert(c.name.toCaseFolded());
        if (c.type == ColumnType::Text && (c.textLength < 1 || c.textLength > 255)) {
            *error = QStringLiteral("Tabella «%1», colonna «%2»: la lunghezza del testo deve essere tra 1 e 255.")
                         .arg(table.name, c.name);
            return false;
        }
        const StoredType type = c.type == ColumnType::Long ? StoredType::Long
                              : c.type == ColumnType::Memo ? StoredType::Memo
                                                           : StoredType::Text;
        def.columns.append(makeColumn(c.name, type, c.textLength));
    }
    finishLayout(def);

    out->def = def;
    out->cells.reserve(table.rows.size());
    for (int r = 0; r < table.rows.size(); ++r) {
        const auto &values = table.rows[r];
        if (values.size() != table.columns.size()) {
            *error = QStringLiteral("Tabella «%1», riga %2: %3 valori invece di %4.")
                         .arg(table.name).arg(r + 1).arg(values.size()).arg(table.columns.size());
            return false;
        }
        QVector<Cell> cells(values.size());
        for (int i = 0; i < values.size(); ++i) {
            if (!values[i])
                continue;
            const Column &c = table.columns[i];
            const QString &v = *values[i];
            switch (c.type) {
            case ColumnType::Long: {
                bool ok = false;
                const int n = v.toInt(&ok, 10);
                if (!ok || v.trimmed() != v) {
                    *error = QStringLiteral("Tabella «%1», riga %2, colonna «%3»: «%4» non è un intero lungo.")
                                 .arg(table.name).arg(r + 1).arg(c.name, v.left(40));
                    return false;
                }
                QByteArray b;
                append32(b, uint32_t(n));
                cells[i] = b;
                break;
            }
            case ColumnType::Text:
                if (v.size() > c.textLength) {
                    *error = QStringLiteral("Tabella «%1», riga %2, colonna «%3»: il testo supera %4 caratteri.")
                                 .arg(table.name).arg(r + 1).arg(c.name).arg(c.textLength);
                    return false;
                }
                [[fallthrough]];
            case ColumnType::Memo: {
                QByteArray stored;
                const bool compress = c.type == ColumnType::Text || v.size() <= kMaxCompressedMemoChars;
                if (!encodeText(v, compress, &stored)) {
                    *error = QStringLiteral("Tabella «%1», riga %2, colonna «%3»: un testo che inizia con il "
                                            "carattere U+FEFF non può contenere caratteri come «%4» (U+%5), "
                                            "che i lettori non rileggerebbero uguali.")
                                 .arg(table.name).arg(r + 1).arg(c.name)
                                 .arg(firstUnstorable(v))
                                 .arg(uint(firstUnstorable(v).unicode()), 4, 16, QLatin1Char('0'));
                    return false;
                }
                cells[i] = stored;
                break;
            }
            }
        }
        out->cells.append(cells);
    }
    return true;
}

} // namespace

bool writeJet4(const QString &path, const QVector<Table> &tables,
               const WriteOptions &options, QString *error)
{
    QString dummy;
    if (!error)
        error = &dummy;
    if (options.password.size() > kMaxPasswordChars) {
        *error = QStringLiteral("La password del database supera %1 caratteri.").arg(kMaxPasswordChars);
        return false;
    }
    QSet<QString> tableNames;
    QVector<PreparedTable> prepared(1 + tables.size());
    for (int t = 0; t < tables.size(); ++t) {
        if (!prepareUserTable(tables[t], &prepared[t + 1], error))
            return false;
        const QString key = tables[t].name.toCaseFolded();
        if (tableNames.contains(key) || key.startsWith(QLatin1String("msys"))) {
            *error = QStringLiteral("Nome di tabella non ammesso o ripetuto: «%1».").arg(tables[t].name);
            return false;
        }
        tableNames.insert(key);
    }
    const double created = toJetDate(options.created.isValid() ? options.created
                                                               : QDateTime::currentDateTime());

    // Page numbers: 0 header, 1 usage maps, then the table definitions
    // (the catalog's first, on page 2), the long values, the data pages
    // table by table, and any further usage-map pages.
    PreparedTable &catalog = prepared[0];
    catalog.def = catalogTable();
    uint32_t nextPage = kCatalogPage;
    for (PreparedTable &p : prepared) {
        p.definitionPage = nextPage;
        p.definitionPages = tableDefPageCount(int(buildTableDef(p.def, {}).size()));
        nextPage += uint32_t(p.definitionPages);
    }
    QVector<CatalogEntry> entries;
    for (int t = 1; t < prepared.size(); ++t)
        entries.append({prepared[t].def.name, prepared[t].definitionPage});
    catalog.cells = catalogRows(catalog.def, entries, created);

    LongValueStore longValues(nextPage);
    for (PreparedTable &p : prepared) {
        p.rows.reserve(p.cells.size());
        for (int r = 0; r < p.cells.size(); ++r) {
            QByteArray row;
            if (!encodeRow(p.def, p.cells[r], longValues, &row)) {
                *error = QStringLiteral("Tabella «%1», riga %2: la riga è troppo lunga per una pagina.")
                             .arg(p.def.name).arg(r + 1);
                return false;
            }
            p.rows.append(row);
        }
        p.cells.clear();
    }
    nextPage += uint32_t(longValues.pages().size());

    for (PreparedTable &p : prepared) {
        p.firstDataPage = nextPage;
        for (const QByteArray &row : p.rows) {
            if (p.dataPages.isEmpty() || !p.dataPages.last().fits(int(row.size())))
                p.dataPages.append(RowPage(p.definitionPage));
            p.dataPages.last().add(row);
        }
        nextPage += uint32_t(p.dataPages.size());
    }

    QVector<RowPage> mapPages{RowPage(0)};
    QVector<uint32_t> mapPageNumbers{kMapPage};
    auto placeMap = [&](const QByteArray &row) -> uint32_t {
        if (!mapPages.last().fits(int(row.size()))) {
            mapPages.append(RowPage(0));
            mapPageNumbers.append(nextPage++);
        }
        const int rowNumber = mapPages.last().add(row);
        return mapPageNumbers.last() << 8 | uint32_t(rowNumber);
    };
    QVector<QPair<uint32_t, QByteArray>> bitmapPages;
    for (PreparedTable &p : prepared) {
        UsageMap used;
        if (!buildUsageMap(p.firstDataPage, int(p.dataPages.size()), [&] { return nextPage++; }, &used)) {
            *error = QStringLiteral("Tabella «%1»: il file supererebbe la dimensione massima di un database.")
                         .arg(p.def.name);
            return false;
        }
        bitmapPages += used.bitmapPages;
        p.usageMap = placeMap(used.row);
        p.freeMap = placeMap(emptyUsageMap(p.firstDataPage));
    }

    constexpr uint32_t kMaxPages = 0x80000000u / kPageSize; // 2 GB
    if (nextPage > kMaxPages) {
        *error = QStringLiteral("Il database supererebbe la dimensione massima di 2 GB.");
        return false;
    }
    QVector<QByteArray> pages(nextPage);
    pages[0] = buildHeaderPage(options.password, created);
    for (int i = 0; i < mapPages.size(); ++i)
        pages[mapPageNumbers[i]] = mapPages[i].bytes();
    for (const auto &[number, page] : bitmapPages)
        pages[number] = page;
    for (const PreparedTable &p : prepared) {
        TableDefPointers ptr;
        ptr.rowCount = uint32_t(p.rows.size());
        ptr.usageMap = p.usageMap;
        ptr.freeMap = p.freeMap;
        const QVector<QByteArray> defPages =
            paginateTableDef(buildTableDef(p.def, ptr), p.definitionPage);
        for (int i = 0; i < defPages.size(); ++i)
            pages[p.definitionPage + uint32_t(i)] = defPages[i];
        for (int i = 0; i < p.dataPages.size(); ++i)
            pages[p.firstDataPage + uint32_t(i)] = p.dataPages[i].bytes();
    }
    for (int i = 0; i < longValues.pages().size(); ++i)
        pages[longValues.firstPage() + uint32_t(i)] = longValues.pages()[i].bytes();
    for (const QByteArray &page : pages)
        if (page.size() != kPageSize) {
            *error = QStringLiteral("Errore interno nella disposizione delle pagine del database.");
            return false;
        }

    return replaceFile(path, pages, error);
}

} // namespace jet
