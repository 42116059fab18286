/*
 * Translates a parsed query expression into SQL text for the SQLite engine. Field names resolve to
 * the table's column expressions, and every literal becomes a numbered parameter appended to
 * binds. condition() walks the boolean tree and carries a negation flag down instead of emitting
 * NOT around subtrees. It hands comparisons, Like, In and Between to helpers that first classify
 * each side through operand(). orderBy() builds the sort list on its own and records the leading
 * ascending column. Only the first failure's message is kept in the shared error string, and every
 * helper returns false so callers stop at once.
 */
#include "QueryTranslator.h"

#include "AccessText.h"
#include "Messages.h"

#include <algorithm>

namespace jet {

namespace {
// Numbers used as text (text comparisons, Like values and patterns) are written in general format
// with up to 15 significant digits: 2.5 becomes "2.5" and 1e20 becomes "1e+20".
QString numberText(double v) { return QString::number(v, 'g', 15); }
} // namespace

QueryTranslator::QueryTranslator(EngineTable &t, int maxDepth, QString *error)
    : m_t(t), m_group(maxDepth > 0 ? std::max<qsizetype>(16, maxDepth - 2 * query::kMaxNesting - 50) : 1000), m_error(error)
{
}

bool QueryTranslator::field(const QString &name, int *index)
{
    *index = m_t.column(name);
    // A negative column means the table has no such field; *index still holds it on return.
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
bool QueryTranslator::condition(const query::Expr &e, QString *out, bool negate)
{
    using query::Expr;
    QString test;
    // Compare, Field, Number and Null tests are negated only by the inherited flag. Like, IsNull,
    // Between and In also fold in their own Not by inequality: negate true with e.negated true
    // gives no NOT.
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
        // De Morgan: under negation And joins with OR and Or with AND, so Not (a And b) becomes
        // (NOT a OR NOT b).
        const bool conjunction = (e.kind == Expr::And) != negate;
        *out = chain(parts, conjunction ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
        return true;
    }
    case Expr::Not:
        // Not writes nothing itself: it only flips the flag, so Not Not x yields x's SQL
        // unchanged.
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
            // Outside a field, only a Null literal is null, so the test is a constant: Null Is
            // Null gives (1), 5 Is Null gives (0).
            test = e.a->kind == Expr::Null ? QStringLiteral("(1)") : QStringLiteral("(0)");
        }
        negated = negate != e.negated;
        break;
    case Expr::Between: {
        QString low, high;
        // Both bounds compare against e.a, so its SQL appears twice, and a literal there is bound
        // twice under two parameters.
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
        // k<i> holds the column's numeric key; a Null key makes the test Null, so the row is not
        // selected either way.
        test = QStringLiteral("(k%1 <> 0)").arg(i);
        break;
    }
    case Expr::Number:
        // Any nonzero number is true.
        test = e.number != 0 ? QStringLiteral("(1)") : QStringLiteral("(0)");
        break;
    case Expr::Null:
        // A Null condition selects no row, with or without NOT in front.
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

QString QueryTranslator::orderBy(const QVector<query::OrderItem> &items)
{
    QStringList keys;
    // Set before the names are checked: it holds m_t.column's result, negative for an unknown
    // field, and keeps its old value when items is empty or the first key descends.
    if (!items.isEmpty() && !items.first().descending)
        firstOrderColumn = m_t.column(items.first().field);
    for (const auto &item : items) {
        int i;
        // An unknown field discards the keys built so far and returns the empty string.
        if (!field(item.field, &i))
            return {};
        // Numeric columns sort by their key column, the others by their text under the access
        // collation.
        QString key = m_t.numeric(i) ? QStringLiteral("k%1").arg(i) : m_t.text(i) + QStringLiteral(" COLLATE access");
        if (item.descending)
            key += QStringLiteral(" DESC");
        keys << key;
    }
    keys << m_t.sqlName + QStringLiteral(".rowid"); // equal keys keep the table's order
    return keys.join(u", ");
}

bool QueryTranslator::fail(const QString &message)
{
    // Later failures leave the first message in place; returning false lets callers write return
    // fail(...).
    if (m_error->isEmpty())
        *m_error = message;
    return false;
}

QString QueryTranslator::bindText(const QString &s)
{
    SqlBind b;
    b.text = s.toUtf8();
    binds.push_back(b);
    // Each call appends a new parameter, even for a value already bound; the first gives ?1,
    // matching the 1-based position SqlStatement binds it to.
    return QStringLiteral("?%1").arg(binds.size());
}

QString QueryTranslator::bindReal(double v)
{
    SqlBind b;
    b.kind = SqlBind::Real;
    b.real = v;
    binds.push_back(b);
    return QStringLiteral("?%1").arg(binds.size());
}
bool QueryTranslator::operand(const query::Expr &e, Operand *o)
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
        // Any other expression (And, Compare, Like, ...) becomes a Bool operand holding its
        // translated condition, as in (a > 1) = (b > 2).
        o->kind = Operand::Bool;
        return condition(e, &o->sql);
    }
}

bool QueryTranslator::numberSql(const Operand &o, QString *out)
{
    switch (o.kind) {
    case Operand::NumField: *out = QStringLiteral("k%1").arg(o.column); return true;
    case Operand::NumLit: *out = bindReal(o.number); return true;
    // A true condition counts as -1 and a false one as 0; a Null condition falls to ELSE and
    // counts as 0.
    case Operand::Bool: *out = QStringLiteral("(CASE WHEN %1 THEN -1 ELSE 0 END)").arg(o.sql); return true;
    case Operand::TextLit: {
        bool ok = false;
        // Text meeting a number must parse after trimming: " 12 " gives 12, while "12a" is a type
        // mismatch.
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

QString QueryTranslator::textSql(const Operand &o)
{
    switch (o.kind) {
    case Operand::TextField:
    // A numeric field compared as text uses its text form.
    case Operand::NumField: return m_t.text(o.column);
    case Operand::TextLit: return bindText(o.text);
    case Operand::NumLit: return bindText(numberText(o.number));
    // Null and Bool operands give the SQL NULL literal.
    default: return QStringLiteral("NULL");
    }
}

bool QueryTranslator::isNumeric(const Operand &o)
{
    // Bool counts as numeric, so two conditions compare as their -1 and 0 values.
    return o.kind == Operand::NumField || o.kind == Operand::NumLit || o.kind == Operand::Bool;
}

bool QueryTranslator::compare(query::Expr::Op op, const query::Expr &ea, const query::Expr &eb, QString *out)
{
    // op indexes this table directly, so the operators passed here must number 0 to 5 in this
    // order.
    static const char *const ops[] = {"=", "<>", "<", ">", "<=", ">="};
    Operand a, b;
    if (!operand(ea, &a) || !operand(eb, &b))
        return false;
    if (a.kind == Operand::Null || b.kind == Operand::Null) {
        *out = QStringLiteral("NULL"); // comparing with Null is never true
        return true;
    }
    // A numeric field against a text literal converts the text: Price = "12" compares the key with
    // 12.0. A text field against a number compares text: Name = 12 compares Name with "12".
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

bool QueryTranslator::isChain(const query::Expr &e)
{
    const query::Expr *x = &e;
    // Nots are skipped because they write no SQL, so Not (a Or b) still emits a flat chain.
    while (x->kind == query::Expr::Not)
        x = x->a.get();
    return x->kind == query::Expr::And || x->kind == query::Expr::Or;
}

// A chain of conditions as SQL. SQLite's expression tree grows one
// level per term of a flat chain, up to the engine's limit: longer
// chains go in groups. Grouping only past a few hundred terms keeps
// the parser's stack, which grows with every parenthesis, for the
// query's own nesting.
QString QueryTranslator::chain(const QStringList &parts, const QString &op) const
{
    if (parts.size() <= m_group)
        return u'(' + parts.join(op) + u')';
    QStringList groups;
    // With m_group 16, 40 parts make groups of 16, 16 and 8; those three fit in one chain, giving
    // ((p1 OR ... p16) OR (...) OR (...)). Each pass divides the count by at least 16, so the
    // recursion ends.
    for (qsizetype i = 0; i < parts.size(); i += m_group)
        groups << u'(' + parts.mid(i, m_group).join(op) + u')';
    return chain(groups, op);
}

// x In (a, b, ...): one SQL IN over the values when they are all
// literals, which SQLite looks up in a small index; otherwise a chain
// of equalities.
bool QueryTranslator::inList(const query::Expr &e, QString *out)
{
    using query::Expr;
    Operand field;
    // The single IN needs a field on the left and only string, number or Null literals in the
    // list.
    bool literals = e.a->kind == Expr::Field;
    for (const auto &item : e.list)
        literals = literals && (item->kind == Expr::String || item->kind == Expr::Number || item->kind == Expr::Null);
    if (literals && operand(*e.a, &field)) {
        const bool numeric = field.kind == Operand::NumField;
        QStringList values;
        values.reserve(qsizetype(e.list.size()));
        for (const auto &item : e.list) {
            Operand value;
            // Literal operands cannot fail, so the result is not checked.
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
    // A message already recorded, such as operand() failing on an unknown field above, ends
    // translation here.
    if (!m_error->isEmpty())
        return false;
    QStringList parts;
    parts.reserve(qsizetype(e.list.size()));
    for (const auto &item : e.list) {
        QString eq;
        // Each item is compared with Eq, so e.a's SQL repeats per item: x In (y, 1) gives (x = y)
        // OR (x = ?n).
        if (!compare(Expr::Eq, *e.a, *item, &eq))
            return false;
        parts << eq;
    }
    *out = chain(parts, QStringLiteral(" OR "));
    return true;
}

bool QueryTranslator::like(const query::Expr &e, QString *out)
{
    Operand value, pattern;
    if (!operand(*e.a, &value) || !operand(*e.b, &pattern))
        return false;
    if (value.kind == Operand::Bool || pattern.kind == Operand::Bool)
        return fail(msg::typeMismatch());
    QString v, p;
    switch (value.kind) {
    case Operand::TextField:
        // Each text column appears at most once in foldedNeeded, even when several patterns read
        // it.
        if (!foldedNeeded.contains(value.column))
            foldedNeeded.append(value.column);
        v = m_t.foldedCopy(value.column);
        break;
    case Operand::NumField:
        v = m_t.text(value.column); // digits: nothing to fold
        break;
    // A literal is folded here so both sides reach access_like folded.
    case Operand::TextLit: v = bindText(text::fold(value.text)); break;
    case Operand::NumLit: v = bindText(numberText(value.number)); break;
    default: v = QStringLiteral("NULL"); break;
    }
    switch (pattern.kind) {
    case Operand::TextLit:
    case Operand::NumLit: {
        const QString raw = pattern.kind == Operand::TextLit ? pattern.text : numberText(pattern.number);
        text::LikePattern check;
        // The literal is compiled only to check it, so a bad pattern fails at translation, named
        // by its raw text.
        if (!check.compile(raw))
            return fail(msg::badPattern(raw));
        p = bindText(text::fold(raw));
        break;
    }
    case Operand::TextField:
    // A field's pattern is checked only when access_like compiles it while the statement runs.
    case Operand::NumField: p = m_t.foldedText(pattern.column); break;
    // A Null value or pattern gives NULL, which access_like returns as Null.
    default: p = QStringLiteral("NULL"); break;
    }
    *out = QStringLiteral("(access_like(%1, %2))").arg(v, p); // the caller applies Not
    return true;
}

} // namespace jet
