#include "Database.h"

#include "AccessQuery.h"
#include "AccessText.h"
#include "FoldedColumn.h"
#include "JetFile.h"
#include "Messages.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>
#include <map>
#include <thread>
#include <vector>

namespace jet {

namespace {

QString foldedName(const QString &name)
{
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

// ---- functions and collation the translated queries call ---------------

int accessCollation(void *, int na, const void *a, int nb, const void *b)
{
    return text::compareUtf8(static_cast<const char *>(a), std::size_t(na), static_cast<const char *>(b),
                             std::size_t(nb));
}

// Folded text straight into memory the engine takes over: no copy.
void resultFolded(sqlite3_context *ctx, const char *utf8, std::size_t size)
{
    auto *folded = static_cast<char *>(sqlite3_malloc64(text::foldedCapacity(size)));
    if (!folded) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    const std::size_t n = text::foldUtf8(utf8, size, folded);
    sqlite3_result_text64(ctx, folded, n, sqlite3_free, SQLITE_UTF8);
}

void accessFold(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *s = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    resultFolded(ctx, s ? s : "", std::size_t(sqlite3_value_bytes(argv[0])));
}

void deletePattern(void *p) { delete static_cast<text::LikePattern *>(p); }

// access_like(folded text, pattern): 1, 0, or Null when either is Null.
void accessLike(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto *pattern = static_cast<text::LikePattern *>(sqlite3_get_auxdata(ctx, 1));
    if (!pattern) {
        const auto *p = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
        const int n = sqlite3_value_bytes(argv[1]);
        auto compiled = std::make_unique<text::LikePattern>();
        const QString patternText = text::fromUtf8(p, std::size_t(n));
        if (!compiled->compile(patternText)) {
            static_cast<Database *>(sqlite3_user_data(ctx))->functionFailed(ctx, msg::badPattern(patternText));
            return;
        }
        pattern = compiled.release();
        sqlite3_set_auxdata(ctx, 1, pattern, deletePattern);
        // SQLite may have freed it already if it cannot keep it.
        pattern = static_cast<text::LikePattern *>(sqlite3_get_auxdata(ctx, 1));
        if (!pattern) {
            text::LikePattern once;
            once.compile(patternText);
            const auto *s = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
            sqlite3_result_int(ctx, once.matches(s ? s : "", std::size_t(sqlite3_value_bytes(argv[0]))));
            return;
        }
    }
    // The blob view of a text is its bytes as stored, without the copy a
    // terminated string may need.
    const auto *s = static_cast<const char *>(sqlite3_value_blob(argv[0]));
    sqlite3_result_int(ctx, pattern->matches(s ? s : "", std::size_t(sqlite3_value_bytes(argv[0]))));
}

struct SqlBind {
    enum Kind { Text, Real } kind = Text;
    QByteArray text;
    double real = 0;
};

struct Statement {
    sqlite3_stmt *s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};


// Tables handed over as data.
class MemorySource : public TableSource {
public:
    explicit MemorySource(QVector<TableData> tables) : m_tables(std::move(tables)) {}
    QStringList tableNames() const override
    {
        QStringList names;
        for (const TableData &t : m_tables)
            names << t.name;
        return names;
    }
    bool readTable(const QString &name, const ColumnsFn &columns, const RowFn &row, QString *error) override
    {
        for (const TableData &t : m_tables) {
            if (t.name != name)
                continue;
            columns(t.columns);
            RowCells cells;
            for (const QVector<Value> &r : t.rows) {
                cells.resize(std::size_t(t.columns.size()));
                for (qsizetype i = 0; i < t.columns.size() && i < r.size(); ++i) {
                    if (!r[i])
                        continue;
                    const QByteArray u = r[i]->toUtf8();
                    cells.text[std::size_t(i)].assign(u.constData(), std::size_t(u.size()));
                    cells.null[std::size_t(i)] = 0;
                    cells.keys[std::size_t(i)] = r[i]->toDouble();
                }
                row(cells);
            }
            return true;
        }
        *error = msg::tableMissing(name);
        return false;
    }

private:
    QVector<TableData> m_tables;
};

} // namespace

struct Database::Table {
    QString name;
    QString sqlName; // t<n>: no text of the file or the query ever names SQL objects
    QVector<ColumnInfo> columns;
    QHash<QString, int> byFoldedName;
    int number = 0; // t<number>, and the table's index in Database::m_byNumber
    // The folded copy of a column, made when a pattern first searches it
    // (or ahead: pendingFolds) and kept.
    QVector<std::shared_ptr<FoldedColumn>> folded;
    // A long-value column's copy under way, in parts of consecutive rows
    // each folded on a thread of its own.
    struct PendingFold {
        std::shared_ptr<std::atomic<bool>> cancelled;
        std::vector<std::future<std::pair<std::unique_ptr<FoldedColumn>, QString>>> parts; // each copy, or why not
    };
    std::map<int, PendingFold> pendingFolds; // by column
    QSet<int> indexed;
    QHash<int, sqlite3_stmt *> valueStatements; // by column: one value of one row
    sqlite3_stmt *rowStatement = nullptr;        // several values of one row
    QVector<int> rowColumns;

    ~Table()
    {
        for (sqlite3_stmt *st : std::as_const(valueStatements))
            sqlite3_finalize(st);
        sqlite3_finalize(rowStatement);
    }

    int column(const QString &field) const { return byFoldedName.value(foldedName(field), -1); }
    // The SQL for a column's stored value (a long value's reference), and
    // for its text. A long value's text is read from the file by
    // jet_long() only where a query uses it. (Not a generated column:
    // SQLite computes those on every insert, which would read every long
    // value when the table is loaded.)
    // The table that holds the folded copy of a column, and the FROM clause
    // that puts the folded copies a search needs beside each row.
    // A row's folded copy of a column, for a search.
    QString foldedCopy(int column) const
    {
        return QStringLiteral("jet_folded(%1, %2, %3.rowid)").arg(number).arg(column).arg(sqlName);
    }
    QString stored(int i) const { return (columns[i].longValue ? QStringLiteral("r%1") : QStringLiteral("c%1")).arg(i); }
    QString text(int i) const
    {
        if (!columns[i].longValue)
            return QStringLiteral("c%1").arg(i);
        return QStringLiteral("jet_long(r%1, %2)").arg(i).arg(columns[i].kind == ColumnKind::Binary ? 1 : 0);
    }
    QString foldedText(int i) const
    {
        if (!columns[i].longValue)
            return QStringLiteral("access_fold(c%1)").arg(i);
        return QStringLiteral("jet_long(r%1, %2, 1)").arg(i).arg(columns[i].kind == ColumnKind::Binary ? 1 : 0);
    }
    bool numeric(int i) const
    {
        return columns[i].kind == ColumnKind::Number || columns[i].kind == ColumnKind::Date;
    }
};

// ---- translation of the syntax tree into SQLite SQL -----------------------

class Database::Translator {
public:
    // maxDepth: the engine's limit on the depth of an expression tree.
    Translator(Table &t, int maxDepth, QString *error)
        : m_t(t), m_group(maxDepth > 0 ? std::max<qsizetype>(16, maxDepth - 2 * query::kMaxNesting - 50) : 1000), m_error(error)
    {
    }

    using Bind = SqlBind;
    std::vector<Bind> binds;
    QVector<int> foldedNeeded;

    bool field(const QString &name, int *index)
    {
        *index = m_t.column(name);
        if (*index < 0) {
            fail(msg::unknownField(name));
            return false;
        }
        return true;
    }

    // A boolean condition. Not is pushed down to the single tests (De
    // Morgan holds in the engine's three-valued logic too), so SQL nests
    // only where the query's own parentheses alternate And and Or: SQLite's
    // parser stack has room for about thirty such levels.
    bool condition(const query::Expr &e, QString *out, bool negate = false)
    {
        using query::Expr;
        QString test;
        bool negated = negate;
        switch (e.kind) {
        case Expr::And:
        case Expr::Or: {
            // Nested chains go last: SQLite's chain is left-deep, so the
            // last operand adds one level to the tree, the first as many
            // as the chain is long.
            QStringList parts, nested;
            parts.reserve(qsizetype(e.list.size()));
            for (const auto &item : e.list) {
                QString part;
                if (!condition(*item, &part, negate))
                    return false;
                (isChain(*item) ? nested : parts) << part;
            }
            parts += nested;
            const bool conjunction = (e.kind == Expr::And) != negate;
            *out = chain(parts, conjunction ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
            return true;
        }
        case Expr::Not:
            return condition(*e.a, out, !negate);
        case Expr::Compare:
            if (!compare(e.op, *e.a, *e.b, &test))
                return false;
            break;
        case Expr::Like:
            if (!like(e, &test))
                return false;
            negated = negate != e.negated;
            break;
        case Expr::IsNull:
            if (e.a->kind == Expr::Field) {
                int i;
                if (!field(e.a->text, &i))
                    return false;
                test = QStringLiteral("(%1 IS NULL)").arg(m_t.stored(i)); // a long value's reference is Null with it
            } else {
                test = e.a->kind == Expr::Null ? QStringLiteral("(1)") : QStringLiteral("(0)");
            }
            negated = negate != e.negated;
            break;
        case Expr::Between: {
            QString low, high;
            if (!compare(Expr::Ge, *e.a, *e.b, &low) || !compare(Expr::Le, *e.a, *e.c, &high))
                return false;
            test = QStringLiteral("(%1 AND %2)").arg(low, high);
            negated = negate != e.negated;
            break;
        }
        case Expr::In:
            if (!inList(e, &test))
                return false;
            negated = negate != e.negated;
            break;
        case Expr::Field: {
            int i;
            if (!field(e.text, &i))
                return false;
            if (!m_t.numeric(i))
                return fail(msg::typeMismatch());
            test = QStringLiteral("(k%1 <> 0)").arg(i);
            break;
        }
        case Expr::Number:
            test = e.number != 0 ? QStringLiteral("(1)") : QStringLiteral("(0)");
            break;
        case Expr::Null:
            test = QStringLiteral("(NULL)");
            break;
        case Expr::String:
            return fail(msg::typeMismatch());
        default:
            return fail(msg::syntax(QStringLiteral("espressione non valida")));
        }
        // Every test is in parentheses already, and NOT binds tighter than
        // AND and OR.
        *out = negated ? QStringLiteral("NOT ") + test : test;
        return true;
    }

    int firstOrderColumn = -1;

    QString orderBy(const QVector<query::OrderItem> &items)
    {
        QStringList keys;
        if (!items.isEmpty() && !items.first().descending)
            firstOrderColumn = m_t.column(items.first().field);
        for (const auto &item : items) {
            int i;
            if (!field(item.field, &i))
                return {};
            QString key = m_t.numeric(i) ? QStringLiteral("k%1").arg(i) : m_t.text(i) + QStringLiteral(" COLLATE access");
            if (item.descending)
                key += QStringLiteral(" DESC");
            keys << key;
        }
        keys << m_t.sqlName + QStringLiteral(".rowid"); // equal keys keep the table's order
        return keys.join(u", ");
    }

private:
    bool fail(const QString &message)
    {
        if (m_error->isEmpty())
            *m_error = message;
        return false;
    }

    QString bindText(const QString &s)
    {
        Bind b;
        b.text = s.toUtf8();
        binds.push_back(b);
        return QStringLiteral("?%1").arg(binds.size());
    }
    QString bindReal(double v)
    {
        Bind b;
        b.kind = Bind::Real;
        b.real = v;
        binds.push_back(b);
        return QStringLiteral("?%1").arg(binds.size());
    }
    static QString numberText(double v) { return QString::number(v, 'g', 15); }

    // One side of a comparison.
    struct Operand {
        enum Kind { TextField, NumField, TextLit, NumLit, Null, Bool } kind = Null;
        int column = -1;
        QString text;
        double number = 0;
        QString sql; // Bool: the condition
    };

    bool operand(const query::Expr &e, Operand *o)
    {
        using query::Expr;
        switch (e.kind) {
        case Expr::Field:
            if (!field(e.text, &o->column))
                return false;
            o->kind = m_t.numeric(o->column) ? Operand::NumField : Operand::TextField;
            return true;
        case Expr::String:
            o->kind = Operand::TextLit;
            o->text = e.text;
            return true;
        case Expr::Number:
            o->kind = Operand::NumLit;
            o->number = e.number;
            return true;
        case Expr::Null:
            o->kind = Operand::Null;
            return true;
        default:
            o->kind = Operand::Bool;
            return condition(e, &o->sql);
        }
    }

    bool numberSql(const Operand &o, QString *out)
    {
        switch (o.kind) {
        case Operand::NumField: *out = QStringLiteral("k%1").arg(o.column); return true;
        case Operand::NumLit: *out = bindReal(o.number); return true;
        case Operand::Bool: *out = QStringLiteral("(CASE WHEN %1 THEN -1 ELSE 0 END)").arg(o.sql); return true;
        case Operand::TextLit: {
            bool ok = false;
            const double v = o.text.trimmed().toDouble(&ok);
            if (!ok)
                return fail(msg::typeMismatch());
            *out = bindReal(v);
            return true;
        }
        default:
            return fail(msg::typeMismatch());
        }
    }

    QString textSql(const Operand &o)
    {
        switch (o.kind) {
        case Operand::TextField:
        case Operand::NumField: return m_t.text(o.column);
        case Operand::TextLit: return bindText(o.text);
        case Operand::NumLit: return bindText(numberText(o.number));
        default: return QStringLiteral("NULL");
        }
    }

    static bool isNumeric(const Operand &o)
    {
        return o.kind == Operand::NumField || o.kind == Operand::NumLit || o.kind == Operand::Bool;
    }

    bool compare(query::Expr::Op op, const query::Expr &ea, const query::Expr &eb, QString *out)
    {
        static const char *const ops[] = {"=", "<>", "<", ">", "<=", ">="};
        Operand a, b;
        if (!operand(ea, &a) || !operand(eb, &b))
            return false;
        if (a.kind == Operand::Null || b.kind == Operand::Null) {
            *out = QStringLiteral("NULL"); // comparing with Null is never true
            return true;
        }
        const bool numeric = (isNumeric(a) && isNumeric(b)) || (a.kind == Operand::NumField && b.kind == Operand::TextLit)
                             || (b.kind == Operand::NumField && a.kind == Operand::TextLit);
        if (numeric) {
            QString sa, sb;
            if (!numberSql(a, &sa) || !numberSql(b, &sb))
                return false;
            *out = QStringLiteral("(%1 %2 %3)").arg(sa, QLatin1String(ops[op]), sb);
            return true;
        }
        if (a.kind == Operand::Bool || b.kind == Operand::Bool)
            return fail(msg::typeMismatch());
        // Text: the engine's order, case ignored.
        *out = QStringLiteral("(%1 COLLATE access %2 %3)").arg(textSql(a), QLatin1String(ops[op]), textSql(b));
        return true;
    }

    static bool isChain(const query::Expr &e)
    {
        const query::Expr *x = &e;
        while (x->kind == query::Expr::Not)
            x = x->a.get();
        return x->kind == query::Expr::And || x->kind == query::Expr::Or;
    }

    // A chain of conditions as SQL. SQLite's expression tree grows one
    // level per term of a flat chain, up to the engine's limit: longer
    // chains go in groups. Grouping only past a few hundred terms keeps
    // the parser's stack, which grows with every parenthesis, for the
    // query's own nesting.
    QString chain(const QStringList &parts, const QString &op) const
    {
        if (parts.size() <= m_group)
            return u'(' + parts.join(op) + u')';
        QStringList groups;
        for (qsizetype i = 0; i < parts.size(); i += m_group)
            groups << u'(' + parts.mid(i, m_group).join(op) + u')';
        return chain(groups, op);
    }

    // x In (a, b, ...): one SQL IN over the values when they are all
    // literals, which SQLite looks up in a small index; otherwise a chain
    // of equalities.
    bool inList(const query::Expr &e, QString *out)
    {
        using query::Expr;
        Operand field;
        bool literals = e.a->kind == Expr::Field;
        for (const auto &item : e.list)
            literals = literals && (item->kind == Expr::String || item->kind == Expr::Number || item->kind == Expr::Null);
        if (literals && operand(*e.a, &field)) {
            const bool numeric = field.kind == Operand::NumField;
            QStringList values;
            values.reserve(qsizetype(e.list.size()));
            for (const auto &item : e.list) {
                Operand value;
                operand(*item, &value);
                QString sql;
                if (value.kind == Operand::Null)
                    sql = QStringLiteral("NULL");
                else if (numeric && !numberSql(value, &sql))
                    return false;
                else if (!numeric)
                    sql = textSql(value);
                values << sql;
            }
            *out = numeric ? QStringLiteral("(k%1 IN (%2))").arg(field.column).arg(values.join(u", "))
                           : QStringLiteral("(%1 COLLATE access IN (%2))").arg(m_t.text(field.column), values.join(u", "));
            return true;
        }
        if (!m_error->isEmpty())
            return false;
        QStringList parts;
        parts.reserve(qsizetype(e.list.size()));
        for (const auto &item : e.list) {
            QString eq;
            if (!compare(Expr::Eq, *e.a, *item, &eq))
                return false;
            parts << eq;
        }
        *out = chain(parts, QStringLiteral(" OR "));
        return true;
    }

    bool like(const query::Expr &e, QString *out)
    {
        Operand value, pattern;
        if (!operand(*e.a, &value) || !operand(*e.b, &pattern))
            return false;
        if (value.kind == Operand::Bool || pattern.kind == Operand::Bool)
            return fail(msg::typeMismatch());
        QString v, p;
        switch (value.kind) {
        case Operand::TextField:
            if (!foldedNeeded.contains(value.column))
                foldedNeeded.append(value.column);
            v = m_t.foldedCopy(value.column);
            break;
        case Operand::NumField:
            v = m_t.text(value.column); // digits: nothing to fold
            break;
        case Operand::TextLit: v = bindText(text::fold(value.text)); break;
        case Operand::NumLit: v = bindText(numberText(value.number)); break;
        default: v = QStringLiteral("NULL"); break;
        }
        switch (pattern.kind) {
        case Operand::TextLit:
        case Operand::NumLit: {
            const QString raw = pattern.kind == Operand::TextLit ? pattern.text : numberText(pattern.number);
            text::LikePattern check;
            if (!check.compile(raw))
                return fail(msg::badPattern(raw));
            p = bindText(text::fold(raw));
            break;
        }
        case Operand::TextField:
        case Operand::NumField: p = m_t.foldedText(pattern.column); break;
        default: p = QStringLiteral("NULL"); break;
        }
        *out = QStringLiteral("(access_like(%1, %2))").arg(v, p); // the caller applies Not
        return true;
    }

    Table &m_t;
    qsizetype m_group; // longest chain written without grouping
    QString *m_error;
};

// ---- the database --------------------------------------------------------

Database::Database() = default;

Database::~Database()
{
    // Folds still running read the file through the source: stop them
    // before either goes.
    for (const std::shared_ptr<Table> &t : std::as_const(m_tables))
        for (auto &[column, pending] : t->pendingFolds)
            pending.cancelled->store(true);
    m_tables.clear();
    if (m_db)
        sqlite3_close(m_db);
}

bool Database::openEngine()
{
    if (sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // Sorting and temporary results stay in memory too.
    sqlite3_exec(m_db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(m_db, "access", SQLITE_UTF8, nullptr, accessCollation, nullptr);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function_v2(m_db, "access_fold", 1, flags, nullptr, accessFold, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "access_like", 2, flags, this, accessLike, nullptr, nullptr, nullptr);
    // Computes the text of long-value columns from their reference; it
    // reads the file, but the same reference always gives the same text.
    sqlite3_create_function_v2(m_db, "jet_long", 2, flags | SQLITE_INNOCUOUS, this, longValueFunction, nullptr,
                               nullptr, nullptr);
    sqlite3_create_function_v2(m_db, "jet_long", 3, flags | SQLITE_INNOCUOUS, this, longValueFunction, nullptr,
                               nullptr, nullptr);
    // A row's folded copy of a column (not deterministic: the copy is made
    // between statements).
    sqlite3_create_function_v2(m_db, "jet_folded", 3, SQLITE_UTF8, this, foldedFunction, nullptr, nullptr, nullptr);
    return true;
}

// jet_long(reference, kind[, folded]): the text of a long value, folded
// when a third argument is 1 (a search's copy, made in one pass).
void Database::longValueFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    const ColumnKind kind = sqlite3_value_int(argv[1]) == 1 ? ColumnKind::Binary : ColumnKind::Text;
    const qint64 ref = sqlite3_value_int64(argv[0]);
    QString error;
    if (argc > 2 && sqlite3_value_int(argv[2]) == 1) {
        QByteArray &text = db->m_longText;
        if (!db->m_source->longValue(ref, kind, &text, &error)) {
            db->functionFailed(ctx, error);
            return;
        }
        resultFolded(ctx, text.constData(), std::size_t(text.size()));
        return;
    }
    // Decoded straight into memory the engine takes over.
    char *text = nullptr;
    std::size_t size = 0;
    const auto allocate = [&text](std::size_t capacity) {
        text = static_cast<char *>(sqlite3_malloc64(std::max<std::size_t>(capacity, 1)));
        return text;
    };
    if (!db->m_source->longValue(ref, kind, allocate, &size, &error)) {
        sqlite3_free(text);
        db->functionFailed(ctx, error);
        return;
    }
    sqlite3_result_text64(ctx, text, size, sqlite3_free, SQLITE_UTF8);
}

void Database::functionFailed(sqlite3_context *ctx, const QString &message)
{
    m_functionError = message;
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

QString Database::engineError(const char *detail)
{
    // A function of ours that failed has said why, in the user's words.
    QString message = m_functionError.isEmpty() ? msg::engine(QString::fromUtf8(detail ? detail : "?")) : m_functionError;
    m_functionError.clear();
    return message;
}

bool Database::exec(const char *sql, QString *error)
{
    m_functionError.clear();
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        *error = engineError(err);
        sqlite3_free(err);
        return false;
    }
    return true;
}

std::shared_ptr<Database> Database::open(const QString &path, const QString &password, QString *error)
{
    std::unique_ptr<JetFile> file = JetFile::open(path, password, error);
    if (!file)
        return nullptr;
    std::shared_ptr<Database> db(new Database);
    db->m_source = std::move(file);
    if (!db->openEngine()) {
        *error = msg::engine(QStringLiteral("memoria insufficiente"));
        return nullptr;
    }
    return db;
}

std::shared_ptr<Database> Database::fromTables(const QVector<TableData> &tables)
{
    std::shared_ptr<Database> db(new Database);
    db->m_source = std::make_unique<MemorySource>(tables);
    return db->openEngine() ? db : nullptr;
}

QStringList Database::tableNames() const
{
    return m_source->tableNames();
}

const JetHeader *Database::header() const
{
    const auto *file = dynamic_cast<const JetFile *>(m_source.get());
    return file ? &file->header() : nullptr;
}

Database::Table *Database::table(const QString &name, QString *error)
{
    const QString key = foldedName(name);
    if (auto it = m_tables.constFind(key); it != m_tables.constEnd())
        return it->get();
    QString exact;
    for (const QString &candidate : m_source->tableNames()) {
        if (foldedName(candidate) == key) {
            exact = candidate;
            break;
        }
    }
    if (exact.isEmpty()) {
        *error = msg::tableMissing(name);
        return nullptr;
    }

    auto t = std::make_shared<Table>();
    t->name = exact;
    t->number = int(m_byNumber.size());
    t->sqlName = QStringLiteral("t%1").arg(t->number);
    Statement insert;
    QString failure;
    bool begun = false;
    auto onColumns = [&](const QVector<ColumnInfo> &columns) {
        t->columns = columns;
        t->folded = QVector<std::shared_ptr<FoldedColumn>>(columns.size());
        // Stored columns: c<i> the text, k<i> the number key of Number and
        // Date columns, r<i> the reference of a long value.
        QStringList stored;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (!t->byFoldedName.contains(foldedName(columns[i].name)))
                t->byFoldedName.insert(foldedName(columns[i].name), int(i));
            stored << t->stored(int(i));
        }
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (t->numeric(int(i)))
                stored << QStringLiteral("k%1").arg(i);
        if (stored.isEmpty())
            stored << QStringLiteral("unused");
        const QByteArray create = QStringLiteral("CREATE TABLE %1(%2)").arg(t->sqlName, stored.join(u',')).toUtf8();
        if (!exec(create.constData(), &failure) || !exec("BEGIN", &failure))
            return;
        begun = true;
        QStringList marks;
        for (qsizetype i = 0; i < stored.size(); ++i)
            marks << QStringLiteral("?");
        const QByteArray ins = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                                   .arg(t->sqlName, stored.join(u','), marks.join(u','))
                                   .toUtf8();
        if (sqlite3_prepare_v2(m_db, ins.constData(), -1, &insert.s, nullptr) != SQLITE_OK)
            failure = msg::engine(QString::fromUtf8(sqlite3_errmsg(m_db)));
    };
    auto onRow = [&](const RowCells &cells) {
        if (!insert.s || !failure.isEmpty())
            return;
        const std::size_t n = cells.text.size();
        int param = 1;
        for (std::size_t i = 0; i < n; ++i, ++param) {
            if (cells.null[i])
                sqlite3_bind_null(insert.s, param);
            else if (t->columns[qsizetype(i)].longValue)
                sqlite3_bind_int64(insert.s, param, cells.refs[i]);
            else
                sqlite3_bind_text(insert.s, param, cells.text[i].data(), int(cells.text[i].size()), SQLITE_STATIC);
        }
        for (std::size_t i = 0; i < n; ++i) {
            if (!t->numeric(int(i)))
                continue;
            if (cells.null[i])
                sqlite3_bind_null(insert.s, param);
            else
                sqlite3_bind_double(insert.s, param, cells.keys[i]);
            ++param;
        }
        if (n == 0)
            sqlite3_bind_null(insert.s, 1);
        if (sqlite3_step(insert.s) != SQLITE_DONE)
            failure = msg::engine(QString::fromUtf8(sqlite3_errmsg(m_db)));
        sqlite3_reset(insert.s);
    };
    QString readError;
    const bool read = m_source->readTable(exact, onColumns, onRow, &readError);
    sqlite3_finalize(insert.s);
    insert.s = nullptr;
    if (begun) {
        QString ignored;
        exec((read && failure.isEmpty()) ? "COMMIT" : "ROLLBACK", &ignored);
    }
    if (!read || !failure.isEmpty()) {
        if (begun) {
            QString ignored;
            exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(t->sqlName).toUtf8().constData(), &ignored);
        }
        *error = !read ? readError : failure;
        return nullptr;
    }
    m_tables.insert(key, t);
    m_byNumber.push_back(t.get());
    return t.get();
}

bool Database::walkColumn(Table *t, int column, const std::function<void(sqlite3_stmt *)> &row, QString *error)
{
    Statement st;
    const QByteArray sql =
        QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid").arg(t->stored(column), t->sqlName).toUtf8();
    m_functionError.clear();
    if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st.s, nullptr) != SQLITE_OK) {
        *error = engineError(sqlite3_errmsg(m_db));
        return false;
    }
    int rc;
    for (qint64 expected = 1; (rc = sqlite3_step(st.s)) == SQLITE_ROW; ++expected) {
        // A folded copy finds a row's part by its row id.
        if (sqlite3_column_int64(st.s, 0) != expected) {
            *error = msg::engine(QStringLiteral("righe non in ordine"));
            return false;
        }
        row(st.s);
    }
    if (rc != SQLITE_DONE) {
        *error = engineError(sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

bool Database::columnReferences(Table *t, int column, std::vector<std::optional<qint64>> *refs, QString *error)
{
    return walkColumn(t, column, [refs](sqlite3_stmt *st) {
        if (sqlite3_column_type(st, 1) == SQLITE_NULL)
            refs->push_back(std::nullopt);
        else
            refs->push_back(sqlite3_column_int64(st, 1));
    }, error);
}

void Database::prepareSearch(const QString &tableName, const QString &field)
{
    QString error;
    Table *t = table(tableName, &error);
    const int column = t ? t->column(field) : -1;
    if (column >= 0 && t->columns[column].longValue && !t->folded[column])
        startFold(t, column); // short texts fold in no time at the search itself
}

bool Database::startFold(Table *t, int column)
{
    if (t->pendingFolds.count(column))
        return true;
    std::unique_ptr<LongValueReader> first = m_source->longValueReader();
    std::vector<std::optional<qint64>> refs;
    QString error;
    if (!first || !columnReferences(t, column, &refs, &error))
        return false; // the search folds it, and says what went wrong
    // Long values are read and folded at the pace of one core each: as
    // many parts as there are cores, but not for a handful of rows.
    constexpr std::size_t kRowsPerPart = 512;
    const std::size_t cores = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
    const std::size_t parts = std::clamp<std::size_t>(refs.size() / kRowsPerPart, 1, cores);
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    const ColumnKind kind = t->columns[column].kind;
    Table::PendingFold pending{cancelled, {}};
    for (std::size_t p = 0; p < parts; ++p) {
        std::vector<std::optional<qint64>> part(refs.begin() + std::ptrdiff_t(refs.size() * p / parts),
                                                refs.begin() + std::ptrdiff_t(refs.size() * (p + 1) / parts));
        std::shared_ptr<LongValueReader> reader = p == 0 ? std::move(first) : m_source->longValueReader();
        pending.parts.push_back(std::async(std::launch::async, [reader, part = std::move(part), kind, cancelled] {
            QString why;
            const auto read = [&](qint64 ref, QByteArray *text, QString *e) { return reader->read(ref, kind, text, e); };
            std::unique_ptr<FoldedColumn> copy = FoldedColumn::build(part, read, *cancelled, &why);
            return std::make_pair(std::move(copy), why);
        }));
    }
    t->pendingFolds.emplace(column, std::move(pending));
    return true;
}

bool Database::ensureFolded(Table *t, int column, QString *error)
{
    if (t->folded[column])
        return true;
    // A long-value column: folded in parts side by side, or already under
    // way since the user chose the field; wait for the rest.
    if (t->columns[column].longValue && startFold(t, column)) {
        const auto pending = t->pendingFolds.find(column);
        std::vector<std::pair<std::unique_ptr<FoldedColumn>, QString>> parts;
        for (auto &part : pending->second.parts)
            parts.push_back(part.get());
        t->pendingFolds.erase(pending);
        auto copy = std::make_shared<FoldedColumn>();
        for (auto &[part, why] : parts) {
            if (!part) {
                *error = why;
                return false;
            }
            copy->append(std::move(*part));
        }
        t->folded[column] = std::move(copy);
        return true;
    }
    // Made once, when a pattern first searches the column, and kept: every
    // later search of it is a plain byte search, and no other column is
    // folded for it. Each row's text is folded straight into the copy:
    // here, on this thread, for short texts and for the long values of a
    // source with no reader for other threads (tables built in memory).
    if (t->columns[column].longValue) {
        std::vector<std::optional<qint64>> refs;
        if (!columnReferences(t, column, &refs, error))
            return false;
        const ColumnKind kind = t->columns[column].kind;
        const auto read = [&](qint64 ref, QByteArray *text, QString *e) {
            return m_source->longValue(ref, kind, text, e);
        };
        const std::atomic<bool> never(false);
        std::unique_ptr<FoldedColumn> copy = FoldedColumn::build(refs, read, never, error);
        if (!copy)
            return false;
        t->folded[column] = std::move(copy);
        return true;
    }
    auto copy = std::make_shared<FoldedColumn>();
    const bool walked = walkColumn(t, column, [&copy](sqlite3_stmt *st) {
        if (sqlite3_column_type(st, 1) == SQLITE_NULL)
            copy->addNull();
        else
            copy->add(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)), std::size_t(sqlite3_column_bytes(st, 1)));
    }, error);
    if (!walked)
        return false;
    t->folded[column] = std::move(copy);
    return true;
}

void Database::foldedFunction(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    auto *db = static_cast<Database *>(sqlite3_user_data(ctx));
    const int number = sqlite3_value_int(argv[0]);
    const int column = sqlite3_value_int(argv[1]);
    const qint64 row = sqlite3_value_int64(argv[2]);
    const Table *t = number >= 0 && std::size_t(number) < db->m_byNumber.size() ? db->m_byNumber[std::size_t(number)]
                                                                                 : nullptr;
    const FoldedColumn *f = t && column >= 0 && column < t->folded.size() ? t->folded[column].get() : nullptr;
    const FoldedColumn::Span span = f ? f->row(row) : FoldedColumn::Span{};
    if (!span.text) {
        sqlite3_result_null(ctx);
        return;
    }
    // The copy lives as long as the database: the engine takes the text as it is.
    sqlite3_result_text64(ctx, span.text, span.size, SQLITE_STATIC, SQLITE_UTF8);
}

bool Database::ensureIndex(Table *t, int column, QString *error)
{
    if (column < 0 || t->indexed.contains(column))
        return true;
    // An index on the sort key, made the first time a query sorts by it,
    // lets every later listing walk the rows in order instead of sorting
    // whole rows (with their long texts) again.
    const QString key = t->numeric(column) ? QStringLiteral("k%1").arg(column) : t->text(column) + QStringLiteral(" COLLATE access");
    const QByteArray sql = QStringLiteral("CREATE INDEX %1_i%2 ON %1(%3)").arg(t->sqlName).arg(column).arg(key).toUtf8();
    if (!exec(sql.constData(), error))
        return false;
    t->indexed.insert(column);
    return true;
}

static bool prepareAndBind(sqlite3 *db, const QString &sql, const std::vector<SqlBind> &binds,
                           Statement *st, QString *error);

// A query made ready for the engine: its table, output columns, and the
// SQL that lists the rows it yields, in order.
struct Database::Plan {
    Table *table = nullptr;
    QVector<int> columns;
    QString from, where, order;
    std::vector<SqlBind> binds;
};

bool Database::plan(const QString &queryText, Plan *p, QString *error)
{
    error->clear();
    m_functionError.clear();
    std::optional<query::Select> select = query::parseSelect(queryText, error);
    if (!select)
        return false;
    Table *t = table(select->table, error);
    if (!t)
        return false;

    Translator tr(*t, sqlite3_limit(m_db, SQLITE_LIMIT_EXPR_DEPTH, -1), error);
    p->table = t;
    p->columns.clear();
    if (select->star) {
        for (qsizetype i = 0; i < t->columns.size(); ++i)
            p->columns << int(i);
    } else {
        for (const QString &f : select->fields) {
            int i;
            if (!tr.field(f, &i))
                return false;
            p->columns << i;
        }
    }
    if (select->where && !tr.condition(*select->where, &p->where))
        return false;
    p->order = tr.orderBy(select->order);
    if (p->order.isEmpty())
        return false;
    for (int c : std::as_const(tr.foldedNeeded))
        if (!ensureFolded(t, c, error))
            return false;
    if (!ensureIndex(t, tr.firstOrderColumn, error))
        return false;
    // The rows are short (long values are references, folded copies lie
    // outside): the sort index leads, and no sorting is needed.
    p->from = t->sqlName;
    p->binds = std::move(tr.binds);
    return true;
}

bool Database::rowIds(const Plan &p, QVector<qint64> *ids, QString *error)
{
    QString sql = QStringLiteral("SELECT %1.rowid FROM %2").arg(p.table->sqlName, p.from);
    if (!p.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + p.where;
    sql += QStringLiteral(" ORDER BY ") + p.order;
    Statement st;
    if (!prepareAndBind(m_db, sql, p.binds, &st, error))
        return false;
    ids->clear();
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
        ids->append(sqlite3_column_int64(st.s, 0));
    if (rc != SQLITE_DONE) {
        *error = engineError(sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

bool Database::execute(const QString &queryText, Result *out, const StepFn &step, QString *error)
{
    Plan p;
    if (!plan(queryText, &p, error))
        return false;
    Table *t = p.table;
    QStringList cols{t->sqlName + QStringLiteral(".rowid")};
    bool anyLong = false;
    for (int c : std::as_const(p.columns)) {
        cols << t->text(c);
        anyLong = anyLong || t->columns[c].longValue;
    }
    // The header is in place before the first row is handed over.
    out->table = t->name;
    out->fields.clear();
    out->kinds.clear();
    for (int c : std::as_const(p.columns)) {
        out->fields << t->columns[c].name;
        out->kinds << t->columns[c].kind;
    }
    const int n = int(p.columns.size());

    if (!anyLong) {
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(u", "), p.from);
        if (!p.where.isEmpty())
            sql += QStringLiteral(" WHERE ") + p.where;
        sql += QStringLiteral(" ORDER BY ") + p.order;
        Statement st;
        if (!prepareAndBind(m_db, sql, p.binds, &st, error))
            return false;
        int rc;
        while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
            step(st.s, n);
        if (rc != SQLITE_DONE) {
            *error = engineError(sqlite3_errmsg(m_db));
            return false;
        }
        return true;
    }

    // With long values the rows are listed first and read one by one
    // after: sorting them whole would hold every long text of the result
    // in memory at once.
    QVector<qint64> ids;
    if (!rowIds(p, &ids, error))
        return false;
    Statement row;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(cols.join(u", "), t->sqlName);
    if (!prepareAndBind(m_db, sql, {}, &row, error))
        return false;
    for (qint64 id : std::as_const(ids)) {
        sqlite3_bind_int64(row.s, 1, id);
        const int rc = sqlite3_step(row.s);
        if (rc == SQLITE_ROW)
            step(row.s, n);
        else if (rc != SQLITE_DONE) {
            *error = engineError(sqlite3_errmsg(m_db));
            return false;
        }
        sqlite3_reset(row.s);
    }
    return true;
}

bool Database::select(const QString &queryText, Selection *out, QString *error)
{
    Plan p;
    if (!plan(queryText, &p, error))
        return false;
    Selection s;
    s.table = p.table->name;
    s.columns = p.columns;
    for (int c : std::as_const(p.columns)) {
        s.fields << p.table->columns[c].name;
        s.kinds << p.table->columns[c].kind;
    }
    if (!rowIds(p, &s.rowIds, error))
        return false;
    *out = std::move(s);
    return true;
}

bool Database::row(const QString &tableName, qint64 rowId, const QVector<int> &columns, QVector<Value> *out,
                   QString *error)
{
    error->clear();
    m_functionError.clear();
    Table *t = table(tableName, error);
    if (!t)
        return false;
    // One statement for the whole row, kept while the same columns are asked for.
    if (!t->rowStatement || t->rowColumns != columns) {
        sqlite3_finalize(t->rowStatement);
        t->rowStatement = nullptr;
        QStringList cols;
        for (int c : columns) {
            if (c < 0 || c >= t->columns.size()) {
                *error = msg::engine(QStringLiteral("colonna %1 inesistente").arg(c));
                return false;
            }
            cols << t->text(c);
        }
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                                   .arg(cols.isEmpty() ? QStringLiteral("NULL") : cols.join(u", "), t->sqlName)
                                   .toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &t->rowStatement, nullptr) != SQLITE_OK) {
            *error = engineError(sqlite3_errmsg(m_db));
            return false;
        }
        t->rowColumns = columns;
    }
    sqlite3_stmt *st = t->rowStatement;
    sqlite3_bind_int64(st, 1, rowId);
    const int rc = sqlite3_step(st);
    bool ok = true;
    out->clear();
    out->resize(columns.size());
    if (rc == SQLITE_ROW) {
        for (int i = 0; i < columns.size(); ++i)
            if (sqlite3_column_type(st, i) != SQLITE_NULL)
                (*out)[i] = text::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                           std::size_t(sqlite3_column_bytes(st, i)));
    } else if (rc != SQLITE_DONE) {
        *error = engineError(sqlite3_errmsg(m_db));
        ok = false;
    }
    sqlite3_reset(st);
    return ok;
}

bool Database::value(const QString &tableName, qint64 rowId, int column, Value *out, QString *error)
{
    error->clear();
    m_functionError.clear();
    Table *t = table(tableName, error);
    if (!t)
        return false;
    if (column < 0 || column >= t->columns.size()) {
        *error = msg::engine(QStringLiteral("colonna %1 inesistente").arg(column));
        return false;
    }
    sqlite3_stmt *&st = t->valueStatements[column];
    if (!st) {
        const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(t->text(column), t->sqlName).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
            *error = engineError(sqlite3_errmsg(m_db));
            return false;
        }
    }
    sqlite3_bind_int64(st, 1, rowId);
    const int rc = sqlite3_step(st);
    bool ok = true;
    *out = std::nullopt;
    if (rc == SQLITE_ROW) {
        if (sqlite3_column_type(st, 0) != SQLITE_NULL)
            *out = text::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)),
                                  std::size_t(sqlite3_column_bytes(st, 0)));
    } else if (rc != SQLITE_DONE) {
        *error = engineError(sqlite3_errmsg(m_db));
        ok = false;
    }
    sqlite3_reset(st);
    return ok;
}

bool Database::run(const QString &queryText, Result *out, QString *error)
{
    Result r;
    auto collect = [&r](sqlite3_stmt *st, int n) {
        r.rowIds.append(sqlite3_column_int64(st, 0));
        QVector<Value> row(n);
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(st, i + 1) == SQLITE_NULL)
                continue;
            const auto *txt = reinterpret_cast<const char *>(sqlite3_column_text(st, i + 1));
            row[i] = text::fromUtf8(txt, std::size_t(sqlite3_column_bytes(st, i + 1)));
        }
        r.rows.append(std::move(row));
    };
    if (!execute(queryText, &r, collect, error))
        return false;
    *out = std::move(r);
    return true;
}

bool Database::stream(const QString &queryText, Result *out, const CellsFn &row, QString *error)
{
    std::vector<const char *> cells;
    std::vector<int> sizes;
    auto forward = [&](sqlite3_stmt *st, int n) {
        cells.resize(std::size_t(n));
        sizes.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            const bool isNull = sqlite3_column_type(st, i + 1) == SQLITE_NULL;
            cells[std::size_t(i)] = isNull ? nullptr : reinterpret_cast<const char *>(sqlite3_column_text(st, i + 1));
            sizes[std::size_t(i)] = isNull ? 0 : sqlite3_column_bytes(st, i + 1);
        }
        row(cells.data(), sizes.data());
    };
    return execute(queryText, out, forward, error);
}

bool Database::matchingRows(const QString &tableName, const QString &criterion, QSet<qint64> *out, QString *error)
{
    error->clear();
    m_functionError.clear();
    query::ExprPtr e = query::parseCriterion(criterion, error);
    if (!e)
        return false;
    Table *t = table(tableName, error);
    if (!t)
        return false;
    Translator tr(*t, sqlite3_limit(m_db, SQLITE_LIMIT_EXPR_DEPTH, -1), error);
    QString where;
    if (!tr.condition(*e, &where))
        return false;
    for (int c : std::as_const(tr.foldedNeeded))
        if (!ensureFolded(t, c, error))
            return false;
    Statement st;
    QString sql = QStringLiteral("SELECT %1.rowid FROM %1").arg(t->sqlName);
    if (!prepareAndBind(m_db, sql + QStringLiteral(" WHERE ") + where, tr.binds, &st,
                        error))
        return false;
    out->clear();
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
        out->insert(sqlite3_column_int64(st.s, 0));
    if (rc != SQLITE_DONE) {
        *error = engineError(sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

static bool prepareAndBind(sqlite3 *db, const QString &sql, const std::vector<SqlBind> &binds,
                           Statement *st, QString *error)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st->s, nullptr) != SQLITE_OK) {
        // The dialect's limits keep queries within the engine's; should a
        // shape still reach them, it is the query's size that is refused.
        const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
        const bool tooLarge = reason.contains(QLatin1String("parser stack overflow"))
                              || reason.contains(QLatin1String("too large"))
                              || reason.contains(QLatin1String("too many"));
        *error = tooLarge ? msg::tooComplex() : msg::engine(reason);
        return false;
    }
    for (std::size_t i = 0; i < binds.size(); ++i) {
        const auto &b = binds[i];
        if (b.kind == SqlBind::Real)
            sqlite3_bind_double(st->s, int(i + 1), b.real);
        else
            sqlite3_bind_text(st->s, int(i + 1), b.text.constData(), int(b.text.size()), SQLITE_TRANSIENT);
    }
    return true;
}

} // namespace jet
