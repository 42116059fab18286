#pragma once
// The dialect's syntax tree translated into SQL for the in-memory engine.
// Names are resolved against the table (the SQL sees only t0, c3, ...)
// and every value is bound, never written into the SQL.
//
// The SQL never nests deeper than the query's own parentheses: Not is
// pushed down to the single tests, And and Or chains stay flat lists,
// and chains longer than the engine's expression depth allows are
// grouped.
#include "AccessQuery.h"
#include "EngineTable.h"
#include "SqlStatement.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

namespace jet {

class QueryTranslator {
public:
    // maxDepth: the engine's limit on the depth of an expression tree.
    // The first failure's Italian message goes to *error.
    QueryTranslator(EngineTable &t, int maxDepth, QString *error);

    std::vector<SqlBind> binds; // the values of ?1, ?2, ...
    QVector<int> foldedNeeded;  // columns whose folded copy a pattern reads
    int firstOrderColumn = -1;  // the leading ascending sort key, if any

    // The column of a field of the table, or a message.
    bool field(const QString &name, int *index);
    // A boolean condition, negated when `negate`.
    bool condition(const query::Expr &e, QString *out, bool negate = false);
    // The ORDER BY list, ending with the row id: equal keys keep the
    // table's order. Empty on failure.
    QString orderBy(const QVector<query::OrderItem> &items);

private:
    // One side of a comparison.
    struct Operand {
        enum Kind { TextField, NumField, TextLit, NumLit, Null, Bool } kind = Null;
        int column = -1;
        QString text;
        double number = 0;
        QString sql; // Bool: the condition
    };

    bool fail(const QString &message);
    QString bindText(const QString &s);
    QString bindReal(double v);
    bool operand(const query::Expr &e, Operand *o);
    bool numberSql(const Operand &o, QString *out);
    QString textSql(const Operand &o);
    static bool isNumeric(const Operand &o);
    bool compare(query::Expr::Op op, const query::Expr &ea, const query::Expr &eb, QString *out);
    static bool isChain(const query::Expr &e);
    QString chain(const QStringList &parts, const QString &op) const;
    bool inList(const query::Expr &e, QString *out);
    bool like(const query::Expr &e, QString *out);

    EngineTable &m_t;
    qsizetype m_group; // longest chain written without grouping
    QString *m_error;
};

} // namespace jet
