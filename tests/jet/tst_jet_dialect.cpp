// The record-source dialect on a small table built in memory: Like
// patterns, case and accents, blanks (the search's two-blank joiners
// included), quotes, ordering, numbers, Nulls, and the queries the engine
// must refuse, with their messages.
#include "platform/jet/AccessQuery.h"
#include "platform/jet/Database.h"

#include <QtTest>

#include <functional>

using jet::Value;

namespace {

// Turns a UTF-8 literal into a non-Null cell, so accented fixture text such as "Proprietà" or
// "Àgave" keeps its letters; an empty literal gives empty text, which the queries treat as
// different from Null.
Value v(const char *s) { return QString::fromUtf8(s); }
// Cell value for a Null field, used where a row has no value at all, as opposed to the empty text
// of row 6's Indicazioni.
const Value null = std::nullopt;

// ID, Nomelatino, Indicazioni, Proprietà, Principiattivi, Dose
std::shared_ptr<jet::Database> fixture()
{
    // Builds the table in memory, so every test row runs on the same eleven rows without any file
    // on disk.
    jet::TableData t;
    // Queries spell the table in any case (FOGLIOPRINCIPALE, [foglioprincipale]), and all of them
    // must resolve to this name.
    t.name = QStringLiteral("foglioprincipale");
    // ID and Dose are Number columns, so they compare and sort by value: order by Dose puts 2.5
    // before 3 and 100 last, where text order would put "100" before "2".
    t.columns = {{QStringLiteral("ID"), jet::ColumnKind::Number},
                 {QStringLiteral("Nomelatino"), jet::ColumnKind::Text},
                 {QStringLiteral("Indicazioni"), jet::ColumnKind::Text},
                 {QStringLiteral("Proprietà"), jet::ColumnKind::Text},
                 {QStringLiteral("Principiattivi"), jet::ColumnKind::Text},
                 {QStringLiteral("Dose"), jet::ColumnKind::Number}};
    // Number cells are still given as text ("2.5", "-1"). The rows hold the pairs the tests need:
    // achillea/Achillea differing only in case, Àgave/Agave differing only in accent, row 6 with
    // empty Indicazioni, and row 8 Null in every field but ID.
    t.rows = {
        {v("1"), v("Zea mays"), v("Cistiti, calcolosi renale"), v("Diuretica"), null, v("10")},
        {v("2"), v("Rosmarinus officinalis"), v("Tosse, astenia, FEBBRE"), v("Tonica, stimolante"),
         v("Olio essenziale, canfora"), v("2")},
        {v("3"), v("achillea millefolium"), v("Febbre e catarro"), v("Antinfiammatoria"), v("Camazulene"), v("100")},
        {v("4"), v("Achillea millefolium"), v("Dismenorrea"), v("Spasmolitica"), v("Tannini"), v("2.5")},
        {v("5"), v("Àgave americana"), v("Tosse"), v("Emolliente"), v("Saponine"), null},
        {v("6"), v("Agave americana"), v(""), v("Lassativa, \"dolce\" amara"), null, v("-1")},
        {v("7"), v("Bétula alba"), v("Ritenzione idrica"), v("Diuretica e depurativa"), v("Betulina"), v("20")},
        {v("8"), null, null, null, null, null},
        {v("9"), v("Rosa canina"), v("Raffreddore"), v("Vitaminica"), v("Vitamina C, 10%"), v("3")},
        {v("10"), v("Thymus vulgaris"), v("Tosse; catarro"), v("Balsamica"), v("Timolo [fenolo]"), v("7")},
        {v("11"), v("Olea europaea"), v("L'ipertensione"), v("Ipotensiva"), v("Oleuropeina"), v("1")},
    };
    // Each call returns a new database, so no test row can see what another row did.
    return jet::Database::fromTables({t});
}

// "where t(1) op t(2) op ... t(n)"
QString chainOf(int n, const QString &op, const std::function<QString(int)> &term)
{
    // Terms are numbered from 1, so term(i) can compute IDs directly; for example, i*7-5 gives 2,
    // 9, 16 and so on.
    QStringList terms;
    for (int i = 1; i <= n; ++i)
        terms << term(i);
    // With n = 2, op " or " and an ID term, this gives "select * from foglioprincipale where ID =
    // 1 or ID = 2". With n = 1 and an empty op, the single term is the whole where clause.
    return QStringLiteral("select * from foglioprincipale where ") + terms.join(op);
}

// Parentheses `levels` deep, And and Or alternating, each level behind a
// Not and among `width` other terms: ID 3 at the bottom, and at each
// level a term naming an ID that is not in the table.
QString nestedQuery(int levels, int width)
{
    // ID 3 is the innermost test, so the whole nested query must return exactly row 3 at any depth
    // that is accepted.
    QString inner = QStringLiteral("ID = 3");
    for (int level = 1; level <= levels; ++level) {
        // Odd levels join with Or and even levels with And, so each pass wraps the previous level
        // in a new pair of parentheses and adds one level of nesting.
        const bool orLevel = level % 2 == 1;
        QStringList terms;
        // No ID reaches 1000. On Or levels "ID = 1000+i" is false for every row, and on And levels
        // "ID <> 1000+i" is true, so the extra terms never change the outcome.
        for (int i = 0; i < width; ++i)
            terms << (orLevel ? QStringLiteral("ID = %1").arg(1000 + i) : QStringLiteral("ID <> %1").arg(1000 + i));
        // Two Nots: the bottom test comes out unchanged.
        terms.insert(width / 2, QStringLiteral("not not (%1)").arg(inner));
        // With levels 2 and width 1: level 1 gives "not not (ID = 3) or ID = 1000", and level 2
        // gives "not not (not not (ID = 3) or ID = 1000) and ID <> 1000".
        inner = terms.join(orLevel ? QStringLiteral(" or ") : QStringLiteral(" and "));
    }
    return QStringLiteral("select * from foglioprincipale where ") + inner;
}

// Flattens a result into its IDs in result order, so one string comparison checks both which rows
// came back and their order. An empty result gives "".
QString ids(const jet::Database::Result &r)
{
    QStringList out;
    // "?" marks a result whose field list lacks ID, and "null" marks a row whose ID is Null.
    // Neither appears in the expected strings, so either one fails the comparison visibly.
    const qsizetype id = r.fields.indexOf(QStringLiteral("ID"));
    for (const auto &row : r.rows)
        out << (id >= 0 ? row[id].value_or(QStringLiteral("null")) : QStringLiteral("?"));
    return out.join(u',');
}

} // namespace

// Each test builds its own fixture and runs text queries through Database::run or matchingRows,
// then compares IDs or error text only.
class Dialect : public QObject {
    Q_OBJECT

private slots:
    // Each row is a query and the IDs it must return in order. An empty expected string means the
    // query runs but matches no row.
    void queries_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected"); // IDs in result order
        // Order by name: Null row 8 first; achillea 3 and Achillea 4 tie on case and keep table
        // order; unaccented Agave 6 comes before Àgave 5; then Bétula, Olea, Rosa, Rosmarinus,
        // Thymus, Zea.
        const QString all = QStringLiteral("8,3,4,6,5,7,11,9,2,10,1");

        // The window's own texts.
        QTest::newRow("load") << "select * from foglioprincipale order by NomeLatino" << all;
        // Differs from the load query only in the case of the order field, so it must give the
        // same order.
        QTest::newRow("list all") << "select * from foglioprincipale order by Nomelatino" << all;
        // Rows 2 (Tosse, FEBBRE), 3 (Febbre e catarro), 5 (Tosse) and 10 (Tosse; catarro) match.
        // By name they come out as achillea 3, Àgave 5, Rosmarinus 2, Thymus 10.
        QTest::newRow("worked example, three words")
            << "select * from foglioprincipale where Indicazioni Like '*tosse*' or  Indicazioni Like '*febbre*' "
               "or Indicazioni Like '*catarro*' order by NomeLatino"
            << "3,5,2,10";
        QTest::newRow("worked example, second word missing")
            << "select * from foglioprincipale where Indicazioni Like '*tosse*' or Indicazioni Like '*catarro*' "
               "order by NomeLatino"
            << "3,5,2,10";
        QTest::newRow("worked example, AND on names")
            << "select * from foglioprincipale where NomeLatino Like '*rosmarinus*' and  NomeLatino Like "
               "'*officinalis*' order by NomeLatino"
            << "2";
        QTest::newRow("names OR, two blanks")
            << "select * from foglioprincipale where NomeLatino Like '*zea*' or  NomeLatino Like '*thymus*' or  "
               "NomeLatino Like '*alba*' order by NomeLatino"
            << "7,10,1";
        // Only row 10 contains a semicolon, so the third term narrows tosse-and-catarro down to
        // that row.
        QTest::newRow("indications AND, two then one blank")
            << "select * from foglioprincipale where Indicazioni Like '*tosse*' and  Indicazioni Like '*catarro*' "
               "and Indicazioni Like '*;*' order by NomeLatino"
            << "10";
        QTest::newRow("properties, accented field")
            << "select * from foglioprincipale where Proprietà Like '*diuretica*' order by NomeLatino" << "7,1";
        // DIURETICA matches rows 1 and 7 despite the case, and tonica matches row 2. By name the
        // order is Bétula 7, Rosmarinus 2, Zea 1.
        QTest::newRow("properties OR")
            << "select * from foglioprincipale where Proprietà Like '*DIURETICA*' or Proprietà Like '*tonica*' "
               "order by NomeLatino"
            << "7,2,1";
        QTest::newRow("active principles AND")
            << "select * from foglioprincipale where Principiattivi Like '*olio*' and Principiattivi Like "
               "'*canfora*' order by NomeLatino"
            << "2";
        // The two blanks before order by are what is left when the search adds no where clause,
        // and they must still parse.
        QTest::newRow("first box only blanks") << "select * from foglioprincipale  order by NomeLatino" << all;
        // The blank after * is part of the pattern. "Zea mays" has nothing before Zea, so no row
        // matches.
        QTest::newRow("leading blank stays in the pattern")
            << "select * from foglioprincipale where NomeLatino Like '* zea*' order by NomeLatino" << "";
        QTest::newRow("inner blank") << "select * from foglioprincipale where NomeLatino Like '* mays*'" << "1";

        // Case and accents.
        QTest::newRow("like ignores case") << "select * from foglioprincipale where NomeLatino Like '*ZEA*'" << "1";
        // Like ignores case but not accents: 'àgave*' finds only row 5 here, and 'agave*' on the
        // row below finds only row 6.
        QTest::newRow("like keeps accents") << "select * from foglioprincipale where NomeLatino Like 'àgave*'" << "5";
        QTest::newRow("accented capital") << "select * from foglioprincipale where NomeLatino Like '*ÀGAVE*'" << "5";
        QTest::newRow("unaccented") << "select * from foglioprincipale where NomeLatino Like 'agave*'" << "6";
        QTest::newRow("equal ignores case")
            << "select * from foglioprincipale where NomeLatino = 'ZEA MAYS'" << "1";
        QTest::newRow("equal with accent") << "select * from foglioprincipale where Nomelatino = 'ÀGAVE AMERICANA'"
                                           << "5";
        QTest::newRow("equal, two rows in table order")
            << "select * from foglioprincipale where NomeLatino = \"ACHILLEA millefolium\"" << "3,4";
        QTest::newRow("field name in capitals") << "select * from foglioprincipale where PROPRIETÀ Like '*balsam*'"
                                                << "10";

        // Patterns.
        QTest::newRow("?") << "select * from foglioprincipale where Nomelatino Like '?ea mays'" << "1";
        QTest::newRow("[list]") << "select * from foglioprincipale where Nomelatino Like '[xyz]ea*'" << "1";
        // The range covers À, so row 5 matches, along with achillea, Achillea, Agave and Bétula.
        // Null row 8 matches neither this pattern nor its negation on the next row.
        QTest::newRow("[range] takes accented letters")
            << "select * from foglioprincipale where Nomelatino Like '[a-c]*'" << "3,4,5,6,7";
        QTest::newRow("[!range]") << "select * from foglioprincipale where Nomelatino Like '[!a-c]*'"
                                  << "1,2,9,10,11";
        // # matches one digit, so '*##%' needs two digits followed by a percent sign: "Vitamina C,
        // 10%" in row 9.
        QTest::newRow("#") << "select * from foglioprincipale where Principiattivi Like '*##%'" << "9";
        // [[] matches a literal [, so this pattern ends in "[fenolo]" and finds row 10. The same
        // bracket trick makes the next row look for a literal *, which no row holds.
        QTest::newRow("bracketed [") << "select * from foglioprincipale where Principiattivi Like '*[[]fenolo]'"
                                     << "10";
        QTest::newRow("bracketed *") << "select * from foglioprincipale where Principiattivi Like '*[*]*'" << "";
        QTest::newRow("no wildcard") << "select * from foglioprincipale where Nomelatino Like 'zea MAYS'" << "1";
        // Row 8's Null Indicazioni is left out, while row 6's empty text is kept.
        QTest::newRow("not like") << "select * from foglioprincipale where Indicazioni Not Like '*tosse*'"
                                  << "1,3,4,6,7,9,11";

        // Quotes.
        QTest::newRow("doubled single quote")
            << "select * from foglioprincipale where Indicazioni = 'L''ipertensione'" << "11";
        QTest::newRow("double quotes inside single")
            << "select * from foglioprincipale where Proprietà = 'Lassativa, \"dolce\" amara'" << "6";
        QTest::newRow("doubled double quote")
            << "select * from foglioprincipale where Proprietà = \"Lassativa, \"\"dolce\"\" amara\"" << "6";
        // The doubled quotes keep the whole thing as one literal, x') or ('1'='1, so the Or never
        // becomes part of the condition and no row matches.
        QTest::newRow("quotes cannot escape the value")
            << "select * from foglioprincipale where Nomelatino = 'x'') or (''1''=''1'" << "";

        // Logic, Null, empty text.
        QTest::newRow("is null") << "select * from foglioprincipale where Principiattivi Is Null" << "1,6,8";
        QTest::newRow("is not null") << "select * from foglioprincipale where Principiattivi is not null"
                                     << "2,3,4,5,7,9,10,11";
        QTest::newRow("not, Null excluded") << "select * from foglioprincipale where Not (Indicazioni Like '*tosse*')"
                                            << "1,3,4,6,7,9,11";
        QTest::newRow("parentheses")
            << "select * from foglioprincipale where (Indicazioni Like '*tosse*' or Indicazioni Like '*febbre*') "
               "and Proprietà Like '*tonica*'"
            << "2";
        // And is evaluated first: ID = 1 or (ID = 2 and ID = 3), which leaves only row 1.
        QTest::newRow("and binds tighter than or")
            << "select * from foglioprincipale where ID = 1 or ID = 2 and ID = 3" << "1";
        QTest::newRow("empty text is not Null") << "select * from foglioprincipale where Indicazioni = ''" << "6";

        // Keywords, blanks, brackets.
        QTest::newRow("mixed case, many blanks")
            << "SeLeCt   *   FrOm   FOGLIOPRINCIPALE   WhErE   nomelatino   LIKE   '*zea*'   ORDER  BY  ID" << "1";
        QTest::newRow("tabs and line ends") << "select *\n\tfrom foglioprincipale\r\nwhere ID = 2\r\n" << "2";
        QTest::newRow("brackets") << "select * from [foglioprincipale] where [Nomelatino] like '*zea*'" << "1";
        QTest::newRow("field list")
            << "select [ID], Proprietà from foglioprincipale where [Proprietà] Like '*diuretica*'" << "1,7";
        QTest::newRow("qualified field") << "select * from foglioprincipale where foglioprincipale.ID = 9" << "9";
        QTest::newRow("semicolon") << "select * from foglioprincipale where ID = 4;" << "4";

        // Numbers and ordering.
        QTest::newRow("number compare") << "select * from foglioprincipale where ID > 9" << "10,11";
        // A quoted number compares with a Number column. A word such as 'uno' is refused instead,
        // as the refused rows check.
        QTest::newRow("number as text") << "select * from foglioprincipale where ID = '5'" << "5";
        QTest::newRow("between") << "select * from foglioprincipale where ID Between 3 And 5" << "3,4,5";
        QTest::newRow("in") << "select * from foglioprincipale where ID In (1, 11) order by Nomelatino" << "11,1";
        // Nulls come first in table order (5, 8), then values by number: -1, 1, 2, 2.5, 3, 7, 10,
        // 20, 100.
        QTest::newRow("numeric order, Null first")
            << "select * from foglioprincipale order by Dose" << "5,8,6,11,2,4,9,10,1,7,3";
        QTest::newRow("negative number") << "select * from foglioprincipale where Dose < -0.5" << "6";
        // Descending reverses Àgave/Agave to 5,6 and puts Null row 8 last, while the case-only tie
        // achillea/Achillea still keeps table order 3,4.
        QTest::newRow("descending, equal keys in table order")
            << "select * from foglioprincipale order by NomeLatino desc" << "1,10,2,9,11,7,5,6,3,4,8";
        // Rows 3 and 4 tie on the first key, so ID desc puts 4 first; Rosa 9 follows.
        QTest::newRow("second key breaks ties")
            << "select * from foglioprincipale where ID In (9, 3, 4) order by Nomelatino, ID desc" << "4,3,9";
        // Rows 1 to 6 ordered by Proprietà: Antinfiammatoria 3, Diuretica 1, Emolliente 5,
        // Lassativa 6, Spasmolitica 4, Tonica 2.
        QTest::newRow("text key") << "select * from foglioprincipale where ID < 7 order by Proprietà"
                                  << "3,1,5,6,4,2";
        // Àgave 5 counts as below 'b' just as it sorts, and Null row 8 is not included.
        QTest::newRow("text compare uses the sort order")
            << "select * from foglioprincipale where Nomelatino < 'b'" << "3,4,5,6";
        QTest::newRow("no order: table order") << "select * from foglioprincipale where Dose >= 10" << "1,3,7";
    }

    // Runs a row's query on a new in-memory database. If it is refused, the error text becomes the
    // failure message.
    void queries()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        auto db = fixture();
        jet::Database::Result r;
        QString error;
        QVERIFY2(db->run(query, &r, &error), qPrintable(error));
        QCOMPARE(ids(r), expected);
    }

    // A named field list, spelt in a different case from the table, returns only those fields.
    void fieldList()
    {
        auto db = fixture();
        jet::Database::Result r;
        QString error;
        QVERIFY2(db->run(QStringLiteral("select nomelatino, PROPRIETÀ from foglioprincipale where ID = 6"), &r, &error),
                 qPrintable(error));
        // Fields come back as the table spells them.
        QCOMPARE(r.fields, QStringList({QStringLiteral("Nomelatino"), QStringLiteral("Proprietà")}));
        QCOMPARE(r.rows.size(), 1);
        // Index 1 is Proprietà because the result's fields follow the select list.
        QCOMPARE(r.rows[0][1], Value(QStringLiteral("Lassativa, \"dolce\" amara")));
    }

    // Each row pairs a query the dialect must refuse with a piece of the error text it must
    // report.
    void refused_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("message");
        const QString syntax = QStringLiteral("Errore di sintassi nella query");
        QTest::newRow("no table") << "select * from piante" << "Impossibile trovare la tabella o la query di input 'piante'";
        // The apostrophe in l'ipertensione ends the literal after "l", which leaves the rest of
        // the text unparsable.
        QTest::newRow("apostrophe in a word")
            << "select * from foglioprincipale where Indicazioni Like '*l'ipertensione*' order by NomeLatino" << syntax;
        // Blanks in the first box leave no where clause, so the joiner follows the table name
        // directly.
        QTest::newRow("first box blanks, second word")
            << "select * from foglioprincipale  or  Indicazioni Like '*tosse*' order by NomeLatino" << syntax;
        QTest::newRow("joiner right after where")
            << "select * from foglioprincipale where or Indicazioni Like '*tosse*'" << syntax;
        QTest::newRow("misspelt from") << "select * form foglioprincipale" << "atteso FROM";
        QTest::newRow("unknown field") << "select * from foglioprincipale where Pippo = 1" << "Campo sconosciuto 'Pippo'";
        QTest::newRow("unknown order field") << "select * from foglioprincipale order by Nome" << "Campo sconosciuto 'Nome'";
        QTest::newRow("unclosed [ in a pattern")
            << "select * from foglioprincipale where Nomelatino Like '*[abc*'" << "Stringa modello non valida";
        QTest::newRow("empty") << "   " << "L'origine dei record è vuota.";
        QTest::newRow("order by nothing") << "select * from foglioprincipale order by" << syntax;
        QTest::newRow("second statement") << "select * from foglioprincipale; drop table t0" << syntax;
        QTest::newRow("unterminated string") << "select * from foglioprincipale where Nomelatino = 'zea" << "stringa non terminata";
        QTest::newRow("unclosed bracket") << "select * from [foglioprincipale" << syntax;
        QTest::newRow("missing parenthesis") << "select * from foglioprincipale where (ID = 1" << syntax;
        QTest::newRow("text against a number") << "select * from foglioprincipale where ID = 'uno'"
                                               << "Tipo di dati non corrispondente";
        QTest::newRow("function") << "select * from foglioprincipale where UCase(Nomelatino) = 'X'" << "non è supportato";
        QTest::newRow("join") << "select * from foglioprincipale, altra" << "non è supportato";
        QTest::newRow("comment") << "select * from foglioprincipale -- x" << syntax;
        // 300 parentheses around a single term are refused for depth before the term itself
        // matters.
        QTest::newRow("too deep") << QStringLiteral("select * from foglioprincipale where ") + QString(300, u'(')
                                         + QStringLiteral("ID = 1") + QString(300, u')')
                                  << "troppo annidata";
        QTest::newRow("25,000 or terms")
            << chainOf(25000, QStringLiteral(" or "), [](int i) { return QStringLiteral("ID = %1").arg(i); })
            << "troppo lunga";
        // The boundary: kMaxTerms terms run (see longChains), but one more is refused.
        QTest::newRow("one term past the limit")
            << chainOf(jet::query::kMaxTerms + 1, QStringLiteral(" or "), [](int i) { return QStringLiteral("ID = %1").arg(i); })
            << "troppo lunga";
        // The one term here is an In list of values 0 through kMaxTerms, which is kMaxTerms+1
        // values, so the limit applies to In list entries as well as to joined terms.
        QTest::newRow("In list past the limit")
            << chainOf(1, "", [](int) {
                   QStringList values;
                   for (int i = 0; i <= jet::query::kMaxTerms; ++i)
                       values << QString::number(i);
                   return QStringLiteral("ID In (%1)").arg(values.join(u','));
               })
            << "troppo lunga";
        QTest::newRow("one level past the nesting limit") << nestedQuery(jet::query::kMaxNesting + 1, 1)
                                                          << "troppo annidata";
    }

    // Long chains of And, Or and Not, long In lists and the deepest
    // nesting the dialect takes run in the engine and give the right rows.
    void longChains_data()
    {
        // Queries near the limits that must still run and give correct rows.
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        const auto idIs = [](int i) { return QStringLiteral("ID = %1").arg(i); };
        QTest::newRow("500 or terms") << chainOf(500, QStringLiteral(" or "), idIs) << "1,2,3,4,5,6,7,8,9,10,11";
        // The terms name 2, 9, 16 and so on; only 2 and 9 fall within IDs 1 to 11.
        QTest::newRow("500 or terms, two found")
            << chainOf(500, QStringLiteral(" or "), [](int i) { return QStringLiteral("ID = %1").arg(i * 7 - 5); })
            << "2,9";
        // The terms exclude doses 11 through 510, which removes 20 and 100. Null doses (rows 5, 8)
        // fail a comparison with <> as well.
        QTest::newRow("500 and terms")
            << chainOf(500, QStringLiteral(" and "), [](int i) { return QStringLiteral("Dose <> %1").arg(i + 10); })
            << "1,2,4,6,9,10,11"; // Null doses and 20 and 100 left out
        QTest::newRow("500 Like terms on a long text")
            << chainOf(500, QStringLiteral(" or "), [](int i) {
                   return i == 250 ? QStringLiteral("Indicazioni Like '*TOSSE*'") : QStringLiteral("Indicazioni Like '*zz%1*'").arg(i);
               })
            << "2,5,10";
        QTest::newRow("the longest chain taken")
            << chainOf(jet::query::kMaxTerms, QStringLiteral(" or "), idIs) << "1,2,3,4,5,6,7,8,9,10,11";
        // An even count of Nots cancels out, leaving ID = 5. With 191 on the next row, every row
        // but 5 comes back, including row 8, since its ID is not Null.
        QTest::newRow("190 not") << QStringLiteral("select * from foglioprincipale where ") + QStringLiteral("not ").repeated(190)
                                        + QStringLiteral("ID = 5")
                                 << "5";
        QTest::newRow("191 not") << QStringLiteral("select * from foglioprincipale where ") + QStringLiteral("not ").repeated(191)
                                        + QStringLiteral("ID = 5")
                                 << "1,2,3,4,6,7,8,9,10,11";
        // The numbers are 5, 10, ..., 5000, so only IDs 5 and 10 are in the table. The texts are
        // 'nome 1' to 'nome 1000', and then entry 500 is replaced.
        QStringList numbers, names;
        for (int i = 1; i <= 1000; ++i) {
            numbers << QString::number(i * 5);
            names << QStringLiteral("'nome %1'").arg(i);
        }
        names[500] = QStringLiteral("'ZEA MAYS'");
        QTest::newRow("In list of 1,000 numbers")
            << QStringLiteral("select * from foglioprincipale where ID In (%1)").arg(numbers.join(u", ")) << "5,10";
        QTest::newRow("In list of 1,000 texts, case ignored")
            << QStringLiteral("select * from foglioprincipale where Nomelatino In (%1)").arg(names.join(u", ")) << "1";
        QTest::newRow("Not In list of 1,000 numbers")
            << QStringLiteral("select * from foglioprincipale where ID Not In (%1)").arg(numbers.join(u", "))
            << "1,2,3,4,6,7,8,9,11";
        // An In list can name a field: row 2 matches because its Dose 2 equals its own ID, and
        // rows 4 and 11 match the constants.
        QTest::newRow("In list naming a field")
            << QStringLiteral("select * from foglioprincipale where Dose In (ID, 2.5, 1)") << "2,4,11";
        QTest::newRow("deepest nesting taken") << nestedQuery(jet::query::kMaxNesting, 1) << "3";
        // Width 80 puts the nested term in the middle of 81 terms at every level.
        QTest::newRow("deepest nesting, wide levels") << nestedQuery(jet::query::kMaxNesting, 80) << "3";
    }

    void longChains()
    {
        QFETCH(QString, query);
        QFETCH(QString, expected);
        auto db = fixture();
        jet::Database::Result r;
        QString error;
        QVERIFY2(db->run(query, &r, &error), qPrintable(error));
        QCOMPARE(ids(r), expected);
    }

    // The test checks that the error contains the expected text rather than equals it, so messages
    // can carry extra detail such as a field name.
    void refused()
    {
        QFETCH(QString, query);
        QFETCH(QString, message);
        auto db = fixture();
        jet::Database::Result r;
        QString error;
        QVERIFY(!db->run(query, &r, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    // Criteria in the bracketed, double-quoted form the FindFirst tests use, each with the row ids
    // it must match, sorted.
    void criterion_data()
    {
        QTest::addColumn<QString>("criterion");
        QTest::addColumn<QString>("rows");
        QTest::newRow("find name") << "[NomeLatino] = \"zea mays\"" << "1";
        // Lower-case row 3 also matches, because comparison ignores case.
        QTest::newRow("find duplicate name") << "[NomeLatino] = \"Achillea millefolium\"" << "3,4";
        // The doubled quote stands for one literal quote, so the criterion looks for the name a"b,
        // which no row has.
        QTest::newRow("quote in name") << "[NomeLatino] = \"a\"\"b\"" << "";
    }

    void criterion()
    {
        QFETCH(QString, criterion);
        QFETCH(QString, rows);
        auto db = fixture();
        // matchingRows returns a set with no order, so the ids are sorted before comparison.
        QSet<qint64> found;
        QString error;
        QVERIFY2(db->matchingRows(QStringLiteral("foglioprincipale"), criterion, &found, &error), qPrintable(error));
        QList<qint64> sorted(found.begin(), found.end());
        std::sort(sorted.begin(), sorted.end());
        QStringList out;
        for (qint64 id : sorted)
            out << QString::number(id);
        QCOMPARE(out.join(u','), rows); // row ids are the table order, 1-based like the IDs here
    }
};

// The tests need no GUI application object. The moc include that follows is required because the
// class is declared with Q_OBJECT inside this .cpp file.
QTEST_GUILESS_MAIN(Dialect)
#include "tst_jet_dialect.moc"
