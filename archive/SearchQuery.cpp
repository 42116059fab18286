#include "archive/SearchQuery.h"

namespace archive {

namespace {
// Some joiners carry two blanks after the operator; the engine reads one or
// two blanks alike, and the texts stay as they have always been written.
const FieldFragments kFragments[4] = {
    {"NomeLatino", "where NomeLatino Like '*", " or  NomeLatino Like '*", " or  NomeLatino Like '*",
     " and  NomeLatino Like '*", " and  NomeLatino Like '*"},
    {"Indicazioni", "where Indicazioni Like '*", " or  Indicazioni Like '*", " or Indicazioni Like '*",
     " and  Indicazioni Like '*", " and Indicazioni Like '*"},
    {"Propriet\u00e0", "where Propriet\u00e0 Like '*", " or Propriet\u00e0 Like '*", " or Propriet\u00e0 Like '*",
     " and Propriet\u00e0 Like '*", " and Propriet\u00e0 Like '*"},
    {"Principiattivi", "where Principiattivi Like '*", " or Principiattivi Like '*", " or Principiattivi Like '*",
     " and Principiattivi Like '*", " and Principiattivi Like '*"},
};
} // namespace

bool isWordPresent(const QString &word)
{
    for (QChar c : word)
        if (c != QLatin1Char(' '))
            return true;
    return false;
}

QString quotedWord(const QString &word)
{
    QString w = word;
    return w.replace(QLatin1Char('\''), QLatin1String("''"));
}

const FieldFragments &fragmentsOf(SearchOption option)
{
    Q_ASSERT(option >= ByLatinName && option <= ByActivePrinciples);
    return kFragments[option - 1];
}

QString searchedField(SearchOption option)
{
    return QString::fromUtf8(fragmentsOf(option).field);
}

QString fieldSearchQuery(SearchOption option, bool useAnd,
                         const QString &word1, const QString &word2, const QString &word3)
{
    const FieldFragments &f = fragmentsOf(option);
    const QString close = QStringLiteral("*'");
    QString query = QString::fromUtf8(kQueryHead);
    if (isWordPresent(word1))
        query += QString::fromUtf8(f.first) + quotedWord(word1) + close;
    if (isWordPresent(word2))
        query += QString::fromUtf8(useAnd ? f.secondAnd : f.secondOr) + quotedWord(word2) + close;
    if (isWordPresent(word3))
        query += QString::fromUtf8(useAnd ? f.thirdAnd : f.thirdOr) + quotedWord(word3) + close;
    query += QString::fromUtf8(kQueryTail);
    return query;
}

} // namespace archive
