#include "AccessQuery.h"

#include "Messages.h"

namespace jet::query {

namespace {

struct Token {
    enum Kind { End, Word, Name, String, Number, Symbol } kind = End;
    QString text; // word/name/string/symbol text
    double number = 0;
    qsizetype pos = 0;
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c.category() == QChar::Mark_NonSpacing;
}

class Lexer {
public:
    explicit Lexer(const QString &s) : m_s(s) {}

    bool run(QVector<Token> *out, QString *error)
    {
        const qsizetype n = m_s.size();
        qsizetype i = 0;
        while (true) {
            while (i < n && m_s.at(i).isSpace())
                ++i;
            Token t;
            t.pos = i;
            if (i >= n) {
                out->append(t);
                return true;
            }
            const QChar c = m_s.at(i);
            if (c == u'\'' || c == u'"') {
                QString value;
                qsizetype j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (m_s.at(j) == c) {
                        if (j + 1 < n && m_s.at(j + 1) == c) { // doubled quote
                            value.append(c);
                            j += 2;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    value.append(m_s.at(j++));
                }
                if (!closed) {
                    *error = msg::syntax(QStringLiteral("stringa non terminata"));
                    return false;
                }
                t.kind = Token::String;
                t.text = value;
                i = j + 1;
            } else if (c == u'[') {
                const qsizetype close = m_s.indexOf(u']', i + 1);
                if (close < 0) {
                    *error = msg::syntax(QStringLiteral("parentesi quadra non chiusa"));
                    return false;
                }
                t.kind = Token::Name;
                t.text = m_s.mid(i + 1, close - i - 1);
                if (t.text.trimmed().isEmpty()) {
                    *error = msg::syntax(QStringLiteral("nome vuoto tra parentesi quadre"));
                    return false;
                }
                i = close + 1;
            } else if (c.isDigit() || (c == u'.' && i + 1 < n && m_s.at(i + 1).isDigit())) {
                qsizetype j = i;
                while (j < n && m_s.at(j).isDigit())
                    ++j;
                if (j < n && m_s.at(j) == u'.') {
                    ++j;
                    while (j < n && m_s.at(j).isDigit())
                        ++j;
                }
                if (j < n && (m_s.at(j) == u'e' || m_s.at(j) == u'E')) {
                    qsizetype k = j + 1;
                    if (k < n && (m_s.at(k) == u'+' || m_s.at(k) == u'-'))
                        ++k;
                    if (k < n && m_s.at(k).isDigit()) {
                        while (k < n && m_s.at(k).isDigit())
                            ++k;
                        j = k;
                    }
                }
                if (j < n && isWordStart(m_s.at(j))) {
                    *error = msg::syntax(QStringLiteral("numero non valido '%1'").arg(m_s.mid(i, j - i + 1)));
                    return false;
                }
                bool ok = false;
                t.kind = Token::Number;
                t.text = m_s.mid(i, j - i);
                t.number = t.text.toDouble(&ok);
                if (!ok) {
                    *error = msg::syntax(QStringLiteral("numero non valido '%1'").arg(t.text));
                    return false;
                }
                i = j;
            } else if (isWordStart(c)) {
                qsizetype j = i + 1;
                while (j < n && isWordChar(m_s.at(j)))
                    ++j;
                t.kind = Token::Word;
                t.text = m_s.mid(i, j - i);
                i = j;
            } else {
                static const QString twoChar[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">=")};
                t.kind = Token::Symbol;
                t.text = QString(c);
                for (const QString &op : twoChar) {
                    if (QStringView(m_s).mid(i, 2) == op) {
                        t.text = op;
                        break;
                    }
                }
                static const QString known = QStringLiteral("*,()=<>.;-");
                if (t.text.size() == 1 && !known.contains(c)) {
                    if (c == u'#')
                        *error = msg::unsupported(QStringLiteral("una data tra # (#...#)"));
                    else
                        *error = msg::syntax(QStringLiteral("carattere non valido '%1'").arg(c));
                    return false;
                }
                i += t.text.size();
            }
            out->append(t);
        }
    }

private:
    const QString &m_s;
};

class Parser {
public:
    Parser(QVector<Token> tokens, QString *error) : m_t(std::move(tokens)), m_error(error) {}

    std::optional<Select> select()
    {
        Select s;
        if (!expectWord("SELECT"))
            return std::nullopt;
        for (const char *w : {"DISTINCT", "DISTINCTROW", "TOP"}) {
            if (isWord(w)) {
                fail(msg::unsupported(QString::fromLatin1(w)));
                return std::nullopt;
            }
        }
        if (isSymbol("*")) {
            next();
        } else {
            s.star = false;
            do {
                QString f;
                if (!fieldName(&f))
                    return std::nullopt;
                if (isWord("AS")) {
                    fail(msg::unsupported(QStringLiteral("un alias (AS)")));
                    return std::nullopt;
                }
                s.fields.append(f);
            } while (acceptSymbol(","));
        }
        if (!expectWord("FROM"))
            return std::nullopt;
        if (cur().kind == Token::Word && !isKeyword(cur().text)) {
            s.table = cur().text;
        } else if (cur().kind == Token::Name) {
            s.table = cur().text;
        } else {
            fail(msg::syntax(QStringLiteral("nella clausola FROM manca il nome della tabella")));
            return std::nullopt;
        }
        next();
        if (isSymbol(",") || isWord("JOIN") || isWord("INNER") || isWord("LEFT") || isWord("RIGHT")) {
            fail(msg::unsupported(QStringLiteral("più di una tabella")));
            return std::nullopt;
        }
        if (acceptWord("WHERE")) {
            s.where = expression();
            if (!s.where)
                return std::nullopt;
        }
        if (acceptWord("ORDER")) {
            if (!expectWord("BY"))
                return std::nullopt;
            do {
                OrderItem item;
                if (!fieldName(&item.field))
                    return std::nullopt;
                if (acceptWord("DESC"))
                    item.descending = true;
                else
                    acceptWord("ASC");
                s.order.append(item);
            } while (acceptSymbol(","));
        }
        for (const char *w : {"GROUP", "HAVING", "UNION"}) {
            if (isWord(w)) {
                fail(msg::unsupported(QString::fromLatin1(w)));
                return std::nullopt;
            }
        }
        acceptSymbol(";");
        if (!atEnd())
            return std::nullopt;
        return s;
    }

    ExprPtr criterion()
    {
        ExprPtr e = expression();
        if (!e || !atEnd())
            return nullptr;
        return e;
    }

private:
    static bool isKeyword(const QString &w)
    {
        static const char *const words[] = {"SELECT", "FROM", "WHERE", "ORDER", "BY", "ASC", "DESC", "AND",
                                            "OR", "NOT", "LIKE", "IS", "NULL", "BETWEEN", "IN", "AS"};
        for (const char *k : words)
            if (w.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    const Token &cur() const { return m_t.at(m_i); }
    void next()
    {
        if (m_i + 1 < m_t.size())
            ++m_i;
    }
    bool isWord(const char *w) const
    {
        return cur().kind == Token::Word && cur().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isSymbol(const char *s) const { return cur().kind == Token::Symbol && cur().text == QLatin1String(s); }
    bool acceptWord(const char *w)
    {
        if (!isWord(w))
            return false;
        next();
        return true;
    }
    bool acceptSymbol(const char *s)
    {
        if (!isSymbol(s))
            return false;
        next();
        return true;
    }
    QString describe(const Token &t) const
    {
        switch (t.kind) {
        case Token::End: return QStringLiteral("fine del testo");
        case Token::String: return QStringLiteral("'%1'").arg(t.text);
        case Token::Name: return QStringLiteral("[%1]").arg(t.text);
        default: return QStringLiteral("'%1'").arg(t.text);
        }
    }
    void fail(const QString &message)
    {
        if (m_error->isEmpty())
            *m_error = message;
    }
    bool expectWord(const char *w)
    {
        if (acceptWord(w))
            return true;
        fail(msg::syntax(QStringLiteral("atteso %1 invece di %2").arg(QLatin1String(w), describe(cur()))));
        return false;
    }
    bool atEnd()
    {
        if (cur().kind == Token::End)
            return true;
        fail(msg::syntax(QStringLiteral("testo inatteso %1").arg(describe(cur()))));
        return false;
    }

    // field | [field] | table.field
    bool fieldName(QString *out)
    {
        if ((cur().kind == Token::Word && !isKeyword(cur().text)) || cur().kind == Token::Name) {
            *out = cur().text;
            next();
            if (acceptSymbol(".")) {
                if ((cur().kind == Token::Word && !isKeyword(cur().text)) || cur().kind == Token::Name) {
                    *out = cur().text; // the table part names the only table
                    next();
                } else {
                    fail(msg::syntax(QStringLiteral("atteso un nome di campo dopo '.'")));
                    return false;
                }
            }
            return true;
        }
        fail(msg::syntax(QStringLiteral("atteso un nome di campo invece di %1").arg(describe(cur()))));
        return false;
    }

    ExprPtr make(Expr::Kind k)
    {
        auto e = std::make_unique<Expr>();
        e->kind = k;
        return e;
    }

    ExprPtr expression() { return orExpr(); }

    ExprPtr orExpr() { return chain(Expr::Or, "OR", &Parser::andExpr); }
    ExprPtr andExpr() { return chain(Expr::And, "AND", &Parser::notExpr); }

    // a OR b OR c as one list, walked in a loop: a chain of any length
    // costs no depth here, in the translation or in the SQL engine. A
    // parenthesised chain of the same kind joins the list.
    ExprPtr chain(Expr::Kind kind, const char *word, ExprPtr (Parser::*operand)())
    {
        ExprPtr first = (this->*operand)();
        if (!first || !isWord(word))
            return first;
        ExprPtr e = make(kind);
        auto add = [&e, kind](ExprPtr item) {
            if (item->kind == kind) {
                for (ExprPtr &inner : item->list)
                    e->list.push_back(std::move(inner));
            } else {
                e->list.push_back(std::move(item));
            }
        };
        add(std::move(first));
        while (acceptWord(word)) {
            ExprPtr next = (this->*operand)();
            if (!next)
                return nullptr;
            add(std::move(next));
        }
        return e;
    }

    ExprPtr notExpr()
    {
        // NOT NOT x is x, Null included: only the parity of a run matters.
        bool negated = false;
        while (acceptWord("NOT"))
            negated = !negated;
        ExprPtr inner = comparison();
        if (!inner || !negated)
            return inner;
        if (inner->kind == Expr::Not)
            return std::move(inner->a);
        ExprPtr e = make(Expr::Not);
        e->a = std::move(inner);
        return e;
    }

    bool countTerms(std::size_t n)
    {
        m_terms += n;
        if (m_terms <= std::size_t(kMaxTerms))
            return true;
        fail(msg::tooManyTerms(kMaxTerms));
        return false;
    }

    ExprPtr comparison()
    {
        if (!countTerms(1))
            return nullptr;
        ExprPtr left = operand();
        if (!left)
            return nullptr;
        static const struct { const char *sym; Expr::Op op; } ops[] = {
            {"=", Expr::Eq}, {"<>", Expr::Ne}, {"<=", Expr::Le}, {">=", Expr::Ge}, {"<", Expr::Lt}, {">", Expr::Gt}};
        for (const auto &o : ops) {
            if (acceptSymbol(o.sym)) {
                ExprPtr right = operand();
                if (!right)
                    return nullptr;
                ExprPtr e = make(Expr::Compare);
                e->op = o.op;
                e->a = std::move(left);
                e->b = std::move(right);
                return e;
            }
        }
        if (acceptWord("IS")) {
            ExprPtr e = make(Expr::IsNull);
            e->negated = acceptWord("NOT");
            if (!expectWord("NULL"))
                return nullptr;
            e->a = std::move(left);
            return e;
        }
        bool negated = false;
        if (isWord("NOT")) {
            next();
            negated = true;
            if (!isWord("LIKE") && !isWord("BETWEEN") && !isWord("IN")) {
                fail(msg::syntax(QStringLiteral("atteso LIKE, BETWEEN o IN dopo NOT")));
                return nullptr;
            }
        }
        if (acceptWord("LIKE")) {
            ExprPtr right = operand();
            if (!right)
                return nullptr;
            ExprPtr e = make(Expr::Like);
            e->negated = negated;
            e->a = std::move(left);
            e->b = std::move(right);
            return e;
        }
        if (acceptWord("BETWEEN")) {
            ExprPtr low = operand();
            if (!low || !expectWord("AND"))
                return nullptr;
            ExprPtr high = operand();
            if (!high)
                return nullptr;
            ExprPtr e = make(Expr::Between);
            e->negated = negated;
            e->a = std::move(left);
            e->b = std::move(low);
            e->c = std::move(high);
            return e;
        }
        if (acceptWord("IN")) {
            if (!acceptSymbol("(")) {
                fail(msg::syntax(QStringLiteral("attesa '(' dopo IN")));
                return nullptr;
            }
            ExprPtr e = make(Expr::In);
            e->negated = negated;
            e->a = std::move(left);
            do {
                ExprPtr item = operand();
                if (!item)
                    return nullptr;
                e->list.push_back(std::move(item));
            } while (acceptSymbol(",") && countTerms(1));
            if (!m_error->isEmpty())
                return nullptr;
            if (!acceptSymbol(")")) {
                fail(msg::syntax(QStringLiteral("attesa ')' alla fine dell'elenco di IN")));
                return nullptr;
            }
            return e;
        }
        return left;
    }

    ExprPtr operand()
    {
        const Token t = cur();
        switch (t.kind) {
        case Token::String: {
            next();
            ExprPtr e = make(Expr::String);
            e->text = t.text;
            return e;
        }
        case Token::Number: {
            next();
            ExprPtr e = make(Expr::Number);
            e->number = t.number;
            return e;
        }
        case Token::Name: {
            QString f;
            if (!fieldName(&f))
                return nullptr;
            ExprPtr e = make(Expr::Field);
            e->text = f;
            return e;
        }
        case Token::Word: {
            if (isWord("NULL")) {
                next();
                return make(Expr::Null);
            }
            if (isWord("TRUE") || isWord("FALSE")) {
                ExprPtr e = make(Expr::Number);
                e->number = isWord("TRUE") ? -1 : 0;
                next();
                return e;
            }
            if (isKeyword(t.text))
                break;
            QString f;
            if (!fieldName(&f))
                return nullptr;
            if (isSymbol("(")) {
                fail(msg::unsupported(QStringLiteral("la funzione %1()").arg(f)));
                return nullptr;
            }
            ExprPtr e = make(Expr::Field);
            e->text = f;
            return e;
        }
        case Token::Symbol:
            if (t.text == u'(') {
                next();
                if (++m_depth > kMaxNesting) {
                    fail(msg::tooDeep(kMaxNesting));
                    return nullptr;
                }
                ExprPtr inner = expression();
                --m_depth;
                if (!inner)
                    return nullptr;
                if (!acceptSymbol(")")) {
                    fail(msg::syntax(QStringLiteral("manca una parentesi chiusa")));
                    return nullptr;
                }
                return inner;
            }
            if (t.text == u'-') { // a negative number
                next();
                if (cur().kind == Token::Number) {
                    ExprPtr e = make(Expr::Number);
                    e->number = -cur().number;
                    next();
                    return e;
                }
                fail(msg::syntax(QStringLiteral("atteso un numero dopo '-'")));
                return nullptr;
            }
            break;
        case Token::End:
            break;
        }
        fail(msg::syntax(QStringLiteral("operando mancante prima di %1").arg(describe(t))));
        return nullptr;
    }

    QVector<Token> m_t;
    qsizetype m_i = 0;
    int m_depth = 0;        // open parentheses
    std::size_t m_terms = 0;
    QString *m_error;
};

bool tokenize(const QString &text, QVector<Token> *tokens, QString *error)
{
    // Names and literals compare in composed form, whatever the typist's
    // keyboard produced.
    const QString normalized = text.normalized(QString::NormalizationForm_C);
    return Lexer(normalized).run(tokens, error);
}

} // namespace

std::optional<Select> parseSelect(const QString &text, QString *error)
{
    error->clear();
    if (text.trimmed().isEmpty()) {
        *error = msg::emptyQuery();
        return std::nullopt;
    }
    QVector<Token> tokens;
    if (!tokenize(text, &tokens, error))
        return std::nullopt;
    Parser p(std::move(tokens), error);
    auto s = p.select();
    if (!s && error->isEmpty())
        *error = msg::syntax(QStringLiteral("testo non riconosciuto"));
    return s;
}

ExprPtr parseCriterion(const QString &text, QString *error)
{
    error->clear();
    QVector<Token> tokens;
    if (!tokenize(text, &tokens, error))
        return nullptr;
    Parser p(std::move(tokens), error);
    ExprPtr e = p.criterion();
    if (!e && error->isEmpty())
        *error = msg::syntax(QStringLiteral("criterio non riconosciuto"));
    return e;
}

} // namespace jet::query
