#pragma once
// The plant record: the fifteen fields of foglioprincipale in box order
// (a field's position is the index of its box in txtfields and of the
// hot spot over its caption), and which of them are long texts.
#include <QSet>
#include <QString>
#include <QStringList>

namespace archive {

inline const QStringList &plantFieldNames()
{
    static const QStringList names{
        QStringLiteral("ID"),          QStringLiteral("Nomevolgare"),
        QStringLiteral("Nomelatino"),  QStringLiteral("Famiglia"),
        QStringLiteral("Habitat"),     QStringLiteral("Sapore"),
        QStringLiteral("Partiusate"),  QStringLiteral("Principiattivi"),
        QStringLiteral("Elementoprincipale"), QStringLiteral("Elementisecondari"),
        QStringLiteral("Proprietà"),   QStringLiteral("Indicazioni"),
        QStringLiteral("Posologia"),   QStringLiteral("TCM"),
        QStringLiteral("path")};
    return names;
}

// The long texts, shown in the central panel and stored as Memo columns.
inline bool isLongField(const QString &field)
{
    static const QSet<QString> longFields{
        QStringLiteral("Principiattivi"), QStringLiteral("Proprietà"),
        QStringLiteral("Indicazioni"), QStringLiteral("Posologia"), QStringLiteral("TCM")};
    return longFields.contains(field);
}

} // namespace archive
