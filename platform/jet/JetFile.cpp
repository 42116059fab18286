#include "JetFile.h"

#include "JetText.h"
#include "LongValues.h"
#include "Messages.h"
#include "PageFile.h"

#include <QDate>

#include <mdbtools.h>

#include <cerrno>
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
// A Jet file can hold at most 2 GB: anything larger is no database, and
// is refused before a byte of it is read.
constexpr qint64 kMaxFileBytes = qint64(2) << 30;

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
    PageFile file;
    MdbHandle *mdb = nullptr;
    CodePage codePage;
    bool jet4 = true;
    std::unique_ptr<LongValues> longValues;
    std::string scratch; // a long value's bytes on their way to text
    // The user tables, read from MSysObjects by us rather than by libmdb's
    // catalog reader, whose parser of the objects' property blobs can loop
    // without end on a damaged file. Nothing here needs those properties.
    std::vector<std::unique_ptr<MdbCatalogEntry>> tables;

    enum class Catalog { Read, NotJet, Damaged };
    Catalog readCatalog();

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
};

JetFile::Impl::Catalog JetFile::Impl::readCatalog()
{
    MdbCatalogEntry objects{};
    objects.mdb = mdb;
    std::strcpy(objects.object_name, "MSysObjects");
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2;
    MdbTableDef *table = mdb_read_table(&objects);
    if (!table)
        return Catalog::NotJet;
    if (!hasUsableMap(table) || !mdb_read_columns(table)) {
        mdb_free_tabledef(table);
        return Catalog::NotJet;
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
        return Catalog::NotJet;
    }
    mdb_rewind_table(table);
    unsigned rows = 0;
    while (mdb_fetch_row(table)) {
        ++rows;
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
    // A catalog with fewer objects than its definition counts lost pages:
    // the tables it no longer names are not missing, the file is damaged.
    const bool complete = rows == table->num_rows;
    // The bound buffers go away with this function.
    mdb_free_tabledef(table);
    return complete ? Catalog::Read : Catalog::Damaged;
}

JetFile::~JetFile() = default;

std::unique_ptr<JetFile> JetFile::open(const QString &path, const QString &password, QString *error)
{
    if (path.isEmpty()) {
        *error = msg::noDatabaseName();
        return nullptr;
    }
    // A regular file only, never waited on, and no larger than a Jet file
    // can be: the size is checked on the open handle before any reading.
    files::RegularFile file = files::RegularFile::open(path, kMaxFileBytes);
    switch (file.problem()) {
    case files::FileProblem::None:
        break;
    case files::FileProblem::Missing:
        *error = msg::fileMissing(path);
        return nullptr;
    case files::FileProblem::TooLarge:
        *error = msg::tooLarge(path);
        return nullptr;
    case files::FileProblem::NotRegular:
        *error = files::describeProblem(file.problem(), path, file.detail());
        return nullptr;
    case files::FileProblem::Unreadable:
        *error = file.errorNumber() != 0 ? msg::openFailed(path, file.errorNumber())
                                         : msg::fileUnreadable(path, file.detail());
        return nullptr;
    }
    // What is read from here on belongs to this version of the file.
    const std::optional<FileStamp> opened = FileStamp::ofHandle(file.handle());
    PageFile pages;
    pages.useFile(std::move(file));
    std::unique_ptr<JetFile> jet = fromPages(std::move(pages), password, path, error);
    if (!jet && opened && FileStamp::ofPath(path) != opened) {
        // Written while it was read: not damaged, changed.
        *error = msg::fileChanged(path);
    }
    if (jet)
        jet->m_opened = opened;
    return jet;
}

std::unique_ptr<JetFile> JetFile::fromBytes(QByteArray bytes, const QString &password,
                                            const QString &displayName, QString *error)
{
    PageFile pages;
    pages.useBytes(std::move(bytes));
    return fromPages(std::move(pages), password, displayName, error);
}

std::unique_ptr<JetFile> JetFile::fromPages(PageFile pages, const QString &password, const QString &displayName,
                                            QString *error)
{
    // Page 0 is 2048 bytes (Jet 3) or 4096 (Jet 4).
    std::vector<unsigned char> first(std::size_t(std::min<qint64>(pages.size(), 4096)));
    if (first.size() < 2048 || !pages.readRaw(0, first.data(), first.size())) {
        *error = msg::notJet(displayName);
        return nullptr;
    }
    JetHeader header;
    switch (readJetHeader(first.data(), first.size(), &header)) {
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
    if (pages.size() < 3 * qint64(header.pageSize)) {
        *error = msg::notJet(displayName);
        return nullptr;
    }
    if (!header.password.isEmpty() && header.password != password) {
        *error = msg::wrongPassword();
        return nullptr;
    }
    pages.setLayout(header.pageSize, header.pageKey);

    std::unique_ptr<JetFile> f(new JetFile);
    f->m_header = header;
    f->m_displayName = displayName;
    f->d = std::make_unique<Impl>(header.version == JetVersion::Jet3 ? header.codePage : 1252);
    Impl &d = *f->d;
    d.jet4 = header.version == JetVersion::Jet4;
    d.file = std::move(pages);
    d.longValues = std::make_unique<LongValues>(d.file, d.jet4 ? 12 : 8);

    errno = 0;
    if (d.file.inMemory()) {
        // fmemopen(3) in read mode never writes to the buffer.
        d.mdb = mdb_open_buffer(const_cast<char *>(d.file.bytes().constData()), std::size_t(d.file.size()),
                                MDB_NOFLAGS);
    } else {
        // libmdb reads pages through its own stream: the same file, opened
        // again through our handle, so that the name cannot lead elsewhere
        // in between.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(d.file.handle());
        d.mdb = mdb_open(self.constData(), MDB_NOFLAGS);
    }
    if (!d.mdb) {
        // Opening the file a second time can fail for want of file
        // descriptors or memory: that is no fault of the file.
        const int err = errno;
        const bool outOfResources = err == EMFILE || err == ENFILE || err == ENOMEM;
        *error = outOfResources ? msg::openFailed(displayName, err) : msg::notJet(displayName);
        return nullptr;
    }
    switch (d.readCatalog()) {
    case Impl::Catalog::Read:
        return f;
    case Impl::Catalog::NotJet:
        *error = msg::notJet(displayName);
        return nullptr;
    case Impl::Catalog::Damaged:
        *error = msg::fileDamaged(displayName);
        return nullptr;
    }
    return nullptr;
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
    const bool read = readRows(name, columnsFn, rowFn, error);
    // Rows read while the file was written may not belong together, and
    // a table that looked damaged may only have been half written.
    return unchanged(error) && read;
}

bool JetFile::readRows(const QString &name, const ColumnsFn &columnsFn, const RowFn &rowFn, QString *error)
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
        const bool longValue = col->col_type == MDB_MEMO || col->col_type == MDB_OLE;
        columns.append({QString::fromUtf8(col->name), kindOf(col->col_type), longValue});
        types.push_back(col->col_type);
    }
    columnsFn(columns);
    auto damaged = [&] {
        mdb_free_tabledef(table);
        *error = msg::tableDamaged(name);
        return false;
    };

    mdb_rewind_table(table);
    std::vector<MdbField> fields(std::max(1u, ncols));
    RowCells cells;
    // Every row libmdb finds is read whole, or the table is damaged: a
    // table is never shown shorter than it is. Long values stay in the
    // file; a reference to a page past its end is damage found now.
    unsigned rows = 0;
    while (mdb_fetch_row(table)) {
        cells.resize(ncols);
        int start = 0;
        std::size_t size = 0;
        if (table->cur_row == 0 || mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) != 0)
            return damaged();
        const int n = mdb_crack_row(table, start & kOffsetMask, size, fields.data());
        if (n < 0)
            return damaged();
        ++rows;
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
                return damaged(); // a field outside its page
            const auto *p = mdb->pg_buf + fld.start;
            cells.null[c] = 0;
            switch (type) {
            case MDB_TEXT:
                d->text(p, len, &text);
                break;
            case MDB_MEMO:
            case MDB_OLE:
                if (!d->longValues->reference(p, len, &cells.refs[c]))
                    return damaged();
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
    // Fewer rows than the table definition counts: data pages are missing
    // (a file cut short) or unreadable.
    if (rows != table->num_rows)
        return damaged();
    mdb_free_tabledef(table);
    return true;
}

namespace {

// A long value's stored bytes as text: UTF-8 from the file's encoding,
// upper-case hexadecimal for OLE, in memory that `allocate` hands out.
bool decodeLongValue(const std::string &bytes, ColumnKind kind, bool jet4, const CodePage &codePage,
                     const TableSource::Allocate &allocate, std::size_t *size, QString *error)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto place = [&](std::size_t capacity) {
        char *out = allocate(capacity);
        if (!out)
            *error = msg::engine(QStringLiteral("memoria insufficiente"));
        return out;
    };
    if (kind == ColumnKind::Text && jet4) {
        char *out = place(2 * bytes.size() + 4);
        if (!out)
            return false;
        *size = jet4TextToUtf8(p, bytes.size(), out);
        return true;
    }
    std::string text;
    if (kind == ColumnKind::Binary)
        hexOf(p, bytes.size(), &text);
    else
        codePage.toUtf8(bytes.data(), bytes.size(), &text);
    char *out = place(text.size());
    if (!out)
        return false;
    std::memcpy(out, text.data(), text.size());
    *size = text.size();
    return true;
}

// Long values for another thread: its own page window, inline values and
// code page converter; only the open file is shared, read with pread.
class ThreadLongValueReader : public LongValueReader {
public:
    ThreadLongValueReader(const LongValues &values, bool jet4, int codePage, QString displayName)
        : m_values(values), m_jet4(jet4), m_codePage(codePage), m_displayName(std::move(displayName))
    {
    }
    bool read(qint64 ref, ColumnKind kind, QByteArray *text, QString *error) override
    {
        if (!m_values.read(ref, &m_bytes)) {
            *error = msg::longValueDamaged(m_displayName);
            return false;
        }
        std::size_t size = 0;
        const auto allocate = [text](std::size_t capacity) {
            text->resize(qsizetype(capacity));
            return text->data();
        };
        if (!decodeLongValue(m_bytes, kind, m_jet4, m_codePage, allocate, &size, error))
            return false;
        text->resize(qsizetype(size));
        return true;
    }

private:
    LongValues m_values;
    bool m_jet4;
    CodePage m_codePage;
    QString m_displayName;
    std::string m_bytes;
};

} // namespace

bool JetFile::longValue(qint64 ref, ColumnKind kind, const Allocate &allocate, std::size_t *size, QString *error)
{
    std::string &bytes = d->scratch;
    if (!d->longValues->read(ref, &bytes)) {
        // Half a new version looks damaged: it is not.
        if (unchanged(error))
            *error = msg::longValueDamaged(m_displayName);
        return false;
    }
    return decodeLongValue(bytes, kind, d->jet4, d->codePage, allocate, size, error);
}

FileChange JetFile::change(bool lookAtName) const
{
    if (!m_opened)
        return FileChange::None; // bytes in memory
    const std::optional<FileStamp> now = FileStamp::ofHandle(d->file.handle());
    if (!now || *now != *m_opened)
        return FileChange::Content;
    if (lookAtName) {
        // A name that leads nowhere for now is a replacement under way:
        // the open file is still whole.
        const std::optional<FileStamp> named = FileStamp::ofPath(m_displayName);
        if (named && !named->sameFile(*m_opened))
            return FileChange::Replaced;
    }
    return FileChange::None;
}

bool JetFile::unchanged(QString *error) const
{
    if (change(false) == FileChange::None)
        return true;
    *error = msg::fileChanged(m_displayName);
    return false;
}

std::unique_ptr<LongValueReader> JetFile::longValueReader() const
{
    return std::make_unique<ThreadLongValueReader>(*d->longValues, d->jet4, d->codePage.number(), m_displayName);
}

} // namespace jet
