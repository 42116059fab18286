#pragma once
// The query texts of the plant search: one text over foglioprincipale built
// from the chosen field, the OR/AND choice and up to three words.
#include <QString>

namespace archive {

// The option buttons of the search panel, in their order: the first lists
// every plant, the others search one field.
enum SearchOption { ListAll = 0, ByLatinName = 1, ByIndications = 2, ByProperties = 3, ByActivePrinciples = 4 };
inline constexpr int kSearchOptionCount = 5;

inline constexpr const char *kQueryHead = "select * from foglioprincipale ";
inline constexpr const char *kQueryTail = " order by NomeLatino";
inline constexpr const char *kQueryAllAtLoad = "select * from foglioprincipale order by NomeLatino";
inline constexpr const char *kQueryListAll = "select * from foglioprincipale order by Nomelatino";

// A word takes part when, without its leading and trailing blanks, it is
// not empty. Only the blank character counts, as the search always did.
bool isWordPresent(const QString &word);

// The word as it goes between the wildcards of its Like pattern: as typed,
// with an apostrophe doubled so that it cannot end the quoted pattern.
QString quotedWord(const QString &word);

// Fragments of one field: the first word's, then the joiners of the second
// and third word under OR and under AND, blanks exactly as they are.
struct FieldFragments {
    const char *field;
    const char *first;
    const char *secondOr;
    const char *thirdOr;
    const char *secondAnd;
    const char *thirdAnd;
};
const FieldFragments &fragmentsOf(SearchOption option); // option 1..4

// The record source of a field search (option 1..4): head, the present
// words with their fragments, tail. The caller has already checked that
// exactly one of OR and AND is ticked.
QString fieldSearchQuery(SearchOption option, bool useAnd,
                         const QString &word1, const QString &word2, const QString &word3);

} // namespace archive
