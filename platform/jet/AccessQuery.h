#pragma once
// The record-source dialect (the Access engine's SQL, the part this
// program uses): a tokenizer and a recursive-descent parser into a small
// syntax tree. Nothing of the text reaches the SQL engine except through
// this tree: names are resolved against the table, values are bound.
#include <QString>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

namespace jet::query {

struct Expr;
using ExprPtr = std::unique_ptr<Expr>;

struct Expr {
    enum Kind {
        Field,   // text = field name
        String,  // text = value
        Number,  // number
        Null,
        And, Or, // list: two or more operands, none of them of the same kind
        Not,     // a
        Compare, // op, a, b
        Like,    // a Like b (negated: Not Like)
        IsNull,  // a Is Null (negated: Is Not Null)
        Between, // a Between b And c (negated)
        In,      // a In (list) (negated)
    };
    enum Op { Eq, Ne, Lt, Gt, Le, Ge };

    Kind kind = Null;
    Op op = Eq;
    bool negated = false;
    QString text;
    double number = 0;
    ExprPtr a, b, c;
    std::vector<ExprPtr> list;
};

struct OrderItem {
    QString field;
    bool descending = false;
};

struct Select {
    bool star = true;
    QVector<QString> fields; // when not star
    QString table;
    ExprPtr where;
    QVector<OrderItem> order;
};

// How much one query may hold. Chains of And and Or become lists, so
// their length costs no depth; what nests is only what the text nests in
// parentheses.
constexpr int kMaxTerms = 2000; // comparisons, Like, Is Null, ... and the values of In lists
constexpr int kMaxNesting = 24; // parentheses inside parentheses

// Parses a whole select statement. On failure returns nullopt with an
// Italian message.
std::optional<Select> parseSelect(const QString &text, QString *error);
// Parses a criterion expression alone (FindFirst, the filter of a where).
ExprPtr parseCriterion(const QString &text, QString *error);

} // namespace jet::query
