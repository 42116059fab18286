#pragma once
// One plant as the printed sheet shows it: the display value of every field
// of the plant record (empty text for Null), and the fields the sheet prints
// with their captions, in the sheet's order.
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace printing {

class PrintedPlant {
public:
    PrintedPlant() = default;
    // valueOf(field name) gives the display value of each field of the
    // plant record; it is asked once per field.
    static PrintedPlant fromFields(const std::function<QString(const QString &field)> &valueOf);
    // The display values in plant record order (ID ... path); missing ones are empty.
    static PrintedPlant fromValues(const QStringList &values);

    // Display value of a field of the plant record, by its name.
    QString value(const QString &field) const;
    QString latinName() const;
    // The common name as the sheet shows it: upper-cased, accented letters included.
    QString commonNameShown() const;
    QString photoName() const; // the field path: jpg/<name>.jpg

private:
    QStringList m_values; // in plant record order
};

// A field printed with its caption.
struct PrintedField {
    QString field;
    QString caption; // as painted on the sheet
};

// Under the names: the short fields, in the order of the sheet's grid.
const QVector<PrintedField> &shortFields();
// Then the long texts, in the order of the sheet's boxes.
const QVector<PrintedField> &longFields();

} // namespace printing
