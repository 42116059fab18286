#include "JetFile.h"

#include "JetText.h"
#include "Messages.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <mdbtools.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <locale.h>
#include <string>
#include <vector>

namespace jet {

namespace {

constexpr int kOffsetMask = 0x1fff;

// libmdb walks a table's data pages through its usage map and reads the
// map without checking it: a damaged table definition can leave it
// missing or shorter than its five-byte head.
bool hasUsableMap(const MdbTableDef *table)
{
    return table->usage_map && table->map_sz >= 5;
}
constexpr uint32_t kMemoInline = 0x80000000u;
constexpr uint32_t kMemoSinglePage = 0x40000000u;

uint32_t le32(const unsigned char *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// libmdb formats numbers with printf; keep them independent of the
// user's locale (the C conventions mdb-export also prints).
class CNumericLocale {
public:
    CNumericLocale() : m_c(newlocale(LC_ALL_MASK, "C", locale_t(nullptr)))
    {
        if (m_c)
            m_old = uselocale(m_c);
    }
    ~CNumericLocale()
    {
        if (m_c) {
            uselocale(m_old);
            freelocale(m_c);
        }
    }
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

private:
    locale_t m_c = nullptr;
    locale_t m_old = nullptr;
};

void takeGString(char *s, std::string *out)
{
    out->assign(s ? s : "");
    g_free(s);
}

void hexOf(const unsigned char *p, std::size_t n, std::string *out)
{
    static const char digits[] = "0123456789ABCDEF";
    out->resize(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        (*out)[2 * i] = digits[p[i] >> 4];
        (*out)[2 * i + 1] = digits[p[i] & 15];
    }
}

double keyOf(const std::string &text)
{
    return QByteArray::fromRawData(text.data(), qsizetype(text.size())).toDouble();
}

// A date as the engine's general date format shows it: day/month/year,
// the time only when there is one, the time alone on day zero.
QString formatDate(double value)
{
    if (!std::isfinite(value) || std::fabs(value) > 2958466.0) // past 31/12/9999
        return QString::number(value, 'g', 15);
    const double whole = std::trunc(value);
    long long seconds = std::llround(std::fabs(value - whole) * 86400.0);
    long long days = static_cast<long long>(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += value < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(days);
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                             .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
                             .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    if (days == 0)
        return time;
    const QString day = QStringLiteral("%1/%2/%3")
                            .arg(date.day(), 2, 10, QLatin1Char('0'))
                            .arg(date.month(), 2, 10, QLatin1Char('0'))
                            .arg(date.year(), 4, 10, QLatin1Char('0'));
    return seconds == 0 ? day : day + u' ' + time;
}

ColumnKind kindOf(int mdbType)
{
    switch (mdbType) {
    case MDB_BOOL: case MDB_BYTE: case MDB_INT: case MDB_LONGINT: case MDB_MONEY:
    case MDB_FLOAT: case MDB_DOUBLE: case MDB_NUMERIC: case MDB_COMPLEX:
        return ColumnKind::Number;
    case MDB_DATETIME:
        return ColumnKind::Date;
    case MDB_BINARY: case MDB_OLE:
        return ColumnKind::Binary;
    default:
        return ColumnKind::Text;
    }
}

} // namespace

struct JetFile::Impl {
    MdbHandle *mdb = nullptr;
    CodePage codePage;
    bool jet4 = true;
    std::size_t fileSize = 0;
    // The user tables, read from MSysObjects by us rather than by libmdb's
    // catalog reader, whose parser of the objects' property blobs can loop
    // without end on a damaged file. Nothing here needs those properties.
    std::vector<std::unique_ptr<MdbCatalogEntry>> tables;

    bool readCatalog();

    explicit Impl(int cp) : codePage(cp) {}
    ~Impl()
    {
        if (mdb)
            mdb_close(mdb);
    }

    void text(const unsigned char *p, std::size_t n, std::string *out) const
    {
        if (jet4)
            jet4TextToUtf8(p, n, out);
        else
            codePage.toUtf8(reinterpret_cast<const char *>(p), n, out);
    }

    // The bytes of a memo or OLE value: inline, on one long-value page, or
    // chained over several. False when the chain is damaged.
    bool longValue(const unsigned char *field, std::size_t size, std::string *out) const
    {
        out->clear();
        if (size < MDB_MEMO_OVERHEAD)
            return size == 0;
        const uint32_t head = le32(field);
        const uint32_t length = head & 0x3fffffffu;
        if (head & kMemoInline) {
            out->assign(reinterpret_cast<const char *>(field) + MDB_MEMO_OVERHEAD, size - MDB_MEMO_OVERHEAD);
            return true;
        }
        int pgRow = static_cast<int>(le32(field + 4));
        void *buf = nullptr;
        int start = 0;
        std::size_t len = 0;
        if (head & kMemoSinglePage) {
            if (mdb_find_pg_row(mdb, pgRow, &buf, &start, &len) != 0)
                return false;
            out->assign(static_cast<const char *>(buf) + start, std::min<std::size_t>(len, length));
            return true;
        }
        if (head & 0xc0000000u)
            return false;
        // Each page row starts with the pointer to the next one.
        const std::size_t maxPages = fileSize / std::size_t(mdb->fmt->pg_size) + 1;
        for (std::size_t hops = 0; pgRow != 0 && out->size() < length; ++hops) {
            if (hops > maxPages || mdb_find_pg_row(mdb, pgRow, &buf, &start, &len) != 0 || len < 4)
                return false;
            const unsigned char *row = static_cast<const unsigned char *>(buf) + start;
            const std::size_t take = std::min<std::size_t>(len - 4, length - out->size());
            out->append(reinterpret_cast<const char *>(row) + 4, take);
            pgRow = static_cast<int>(le32(row));
        }
        return true;
    }
};

bool JetFile::Impl::readCatalog()
{
    MdbCatalogEntry objects{};
    objects.mdb = mdb;
    std::strcpy(objects.object_name, "MSysObjects");
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    MdbTableDef *table = mdb_read_table(&objects);
    if (!table)
        return false;
    if (!hasUsableMap(table) || !mdb_read_columns(table)) {
        mdb_free_tabledef(table);
        return false;
    }
    const std::size_t bindSize = mdb->bind_size;
    std::vector<char> id(bindSize), name(bindSize), type(bindSize), flags(bindSize);
    int idLen = 0, nameLen = 0, typeLen = 0, flagsLen = 0;
    const bool bound = mdb_bind_column_by_name(table, const_cast<gchar *>("Id"), id.data(), &idLen) > 0
                       && mdb_bind_column_by_name(table, const_cast<gchar *>("Name"), name.data(), &nameLen) > 0
                       && mdb_bind_column_by_name(table, const_cast<gchar *>("Type"), type.data(), &typeLen) > 0
                       && mdb_bind_column_by_name(table, const_cast<gchar *>("Flags"), flags.data(), &flagsLen) > 0;
    if (!bound) {
        mdb_free_tabledef(table);
        return false;
    }
    mdb_rewind_table(table);
    while (mdb_fetch_row(table)) {
        if ((std::atoi(type.data()) & 0x7f) != MDB_TABLE)
            continue;
        const long objectFlags = std::atol(flags.data());
        if (objectFlags & 0x80000002L) // system and hidden tables
            continue;
        auto entry = std::make_unique<MdbCatalogEntry>();
        std::memset(entry.get(), 0, sizeof(MdbCatalogEntry));
        entry->mdb = mdb;
        std::snprintf(entry->object_name, sizeof entry->object_name, "%s", name.data());
        entry->object_type = MDB_TABLE;
        entry->table_pg = std::strtoul(id.data(), nullptr, 10) & 0x00ffffff;
        entry->flags = int(objectFlags);
        tables.push_back(std::move(entry));
    }
    // The bound buffers go away with this function.
    mdb_free_tabledef(table);
    return true;
}

JetFile::~JetFile() = default;

std::unique_ptr<JetFile> JetFile::open(const QString &path, const QString &password, QString *error)
{
    QFileInfo info(path);
    if (path.isEmpty()) {
        *error = msg::noDatabaseName();
        return nullptr;
    }
    if (!info.exists()) {
        *error = msg::fileMissing(path);
        return nullptr;
    }
    if (!info.isFile()) {
        *error = msg::notJet(path);
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = msg::fileUnreadable(path, file.errorString());
        return nullptr;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = msg::fileUnreadable(path, file.errorString());
        return nullptr;
    }
    return fromBytes(std::move(bytes), password, path, error);
}

std::unique_ptr<JetFile> JetFile::fromBytes(QByteArray bytes, const QString &password,
                                            const QString &displayName, QString *error)
{
    JetHeader header;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    switch (readJetHeader(data, std::size_t(bytes.size()), &header)) {
    case HeaderStatus::NotJet:
        *error = msg::notJet(displayName);
        return nullptr;
    case HeaderStatus::Unsupported:
        *error = msg::unsupportedVersion(displayName);
        return nullptr;
    case HeaderStatus::Ok:
        break;
    }
    // The catalog's table definition lies on page 2: anything shorter is cut off.
    if (bytes.size() < 3 * header.pageSize) {
        *error = msg::notJet(displayName);
        return nullptr;
    }
    if (!header.password.isEmpty() && header.password != password) {
        *error = msg::wrongPassword();
        return nullptr;
    }

    std::unique_ptr<JetFile> f(new JetFile);
    f->m_bytes = std::move(bytes);
    f->m_header = header;
    f->m_displayName = displayName;
    f->d = std::make_unique<Impl>(header.version == JetVersion::Jet3 ? header.codePage : 1252);
    f->d->jet4 = header.version == JetVersion::Jet4;
    f->d->fileSize = std::size_t(f->m_bytes.size());

    // fmemopen(3) in read mode never writes to the buffer.
    f->d->mdb = mdb_open_buffer(const_cast<char *>(f->m_bytes.constData()), std::size_t(f->m_bytes.size()),
                                MDB_NOFLAGS);
    if (!f->d->mdb || !f->d->readCatalog()) {
        *error = msg::notJet(displayName);
        return nullptr;
    }
    return f;
}

QStringList JetFile::tableNames() const
{
    QStringList names;
    for (const auto &entry : d->tables)
        names << QString::fromUtf8(entry->object_name);
    return names;
}

bool JetFile::readTable(const QString &name, const ColumnsFn &columnsFn, const RowFn &rowFn, QString *error)
{
    MdbHandle *mdb = d->mdb;
    MdbCatalogEntry *entry = nullptr;
    for (const auto &e : d->tables)
        if (!entry && QString::fromUtf8(e->object_name) == name)
            entry = e.get();
    if (!entry) {
        *error = msg::tableMissing(name);
        return false;
    }
    CNumericLocale cLocale;
    MdbTableDef *table = mdb_read_table(entry);
    if (!table || !hasUsableMap(table) || !mdb_read_columns(table)) {
        if (table)
            mdb_free_tabledef(table);
        *error = msg::tableDamaged(name);
        return false;
    }
    const unsigned ncols = table->num_cols;
    QVector<ColumnInfo> columns;
    std::vector<int> types;
    for (unsigned i = 0; i < ncols; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        columns.append({QString::fromUtf8(col->name), kindOf(col->col_type)});
        types.push_back(col->col_type);
    }
    columnsFn(columns);

    mdb_rewind_table(table);
    std::vector<MdbField> fields(std::max(1u, ncols));
    RowCells cells;
    std::string blob;
    // A broken long-value chain or field keeps what could be read, as the
    // engine shows the rest of a damaged table.
    while (mdb_fetch_row(table)) {
        cells.resize(ncols);
        int start = 0;
        std::size_t size = 0;
        if (table->cur_row == 0 || mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0)
            continue;
        const int n = mdb_crack_row(table, start & kOffsetMask, size, fields.data());
        if (n < 0)
            continue;
        for (unsigned i = 0; i < ncols; ++i) {
            const MdbField &fld = fields[i];
            if (fld.colnum < 0 || unsigned(fld.colnum) >= ncols)
                continue;
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, fld.colnum));
            const std::size_t c = std::size_t(fld.colnum);
            const int type = types[c];
            std::string &text = cells.text[c];
            double &key = cells.keys[c];
            if (type == MDB_BOOL) { // the null bit holds the value
                text = fld.is_null ? "0" : "1";
                key = fld.is_null ? 0 : 1;
                cells.null[c] = 0;
                continue;
            }
            if (fld.is_null)
                continue;
            const std::size_t len = fld.siz > 0 ? std::size_t(fld.siz) : 0;
            if (fld.start < 0 || std::size_t(fld.start) + len > std::size_t(mdb->fmt->pg_size))
                continue; // libmdb reported the field outside its page
            const auto *p = mdb->pg_buf + fld.start;
            cells.null[c] = 0;
            switch (type) {
            case MDB_TEXT:
                d->text(p, len, &text);
                break;
            case MDB_MEMO:
                d->longValue(p, len, &blob);
                d->text(reinterpret_cast<const unsigned char *>(blob.data()), blob.size(), &text);
                break;
            case MDB_OLE:
                d->longValue(p, len, &blob);
                hexOf(reinterpret_cast<const unsigned char *>(blob.data()), blob.size(), &text);
                break;
            case MDB_BINARY:
                hexOf(p, len, &text);
                break;
            case MDB_DATETIME: {
                if (len < 8) {
                    cells.null[c] = 1;
                    break;
                }
                double days = 0;
                std::memcpy(&days, p, sizeof days);
                const QByteArray shown = formatDate(days).toUtf8();
                text.assign(shown.constData(), std::size_t(shown.size()));
                key = days;
                break;
            }
            case MDB_NUMERIC:
                takeGString(mdb_numeric_to_string(mdb, fld.start, col->col_scale, col->col_prec), &text);
                key = keyOf(text);
                break;
            case MDB_BYTE: case MDB_INT: case MDB_LONGINT: case MDB_MONEY: case MDB_FLOAT:
            case MDB_DOUBLE: case MDB_REPID: case MDB_COMPLEX:
                takeGString(mdb_col_to_string(mdb, mdb->pg_buf, fld.start, type, int(len)), &text);
                if (kindOf(type) == ColumnKind::Number)
                    key = keyOf(text);
                break;
            default: // a type this engine does not know: its bytes
                hexOf(p, len, &text);
                break;
            }
        }
        rowFn(cells);
    }
    mdb_free_tabledef(table);
    return true;
}

} // namespace jet
