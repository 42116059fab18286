#pragma once
// The legend of a plant's main element, as its element panel shows it: the
// constitution type's name, its neuro-endocrine type line and its
// description. The panel's rows are broken for the panel's width; on paper
// the description flows again as one paragraph.
#include <QString>

namespace printing {

struct ElementLegend {
    QString typeName;    // first row of the panel, e.g. "FUOCO YIN"
    QString typeLine;    // second row; empty in the panels that have none
    QString description; // the remaining rows joined by single blanks
    bool isEmpty() const { return typeName.isEmpty() && typeLine.isEmpty() && description.isEmpty(); }
};

// The legend of a main element, matched as the window matches it (upper
// case, exact); an empty legend when it names no constitution type.
ElementLegend elementLegend(const QString &mainElement);

} // namespace printing
