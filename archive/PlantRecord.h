#pragma once
// The plant record: the fifteen fields of foglioprincipale in box order
// (a field's position is the place of its box on the plant sheet and of
// the hot spot over its caption), and which of them are long texts.
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>

namespace archive {

// The fields in box order; plantFieldNames() gives their column names.
enum class Field {
    Id,                // ID: the current-plant flag, never shown
    CommonName,        // Nomevolgare
    LatinName,         // Nomelatino
    Family,            // Famiglia
    Habitat,           // Habitat
    Taste,             // Sapore
    PartsUsed,         // Partiusate
    ActivePrinciples,  // Principiattivi (long text)
    MainElement,       // Elementoprincipale
    SecondaryElements, // Elementisecondari
    Properties,        // Proprietà (long text)
    Indications,       // Indicazioni (long text)
    Dosage,            // Posologia (long text)
    Tcm,               // TCM (long text)
    PhotoName,         // path: the photo's file name, never shown
};

inline constexpr int kFieldCount = 15;

constexpr int indexOf(Field field)
{
    return static_cast<int>(field);
}

// One of a kind per field (a box, a caption), indexed by the field.
template <class T> struct ByField {
    std::array<T, kFieldCount> items{};

    T &operator[](Field field) { return items[indexOf(field)]; }
    const T &operator[](Field field) const { return items[indexOf(field)]; }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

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

inline QString fieldName(Field field)
{
    return plantFieldNames().at(indexOf(field));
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
