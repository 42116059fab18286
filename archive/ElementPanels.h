#pragma once
// The ten constitution types of the five-element scheme and the stored
// texts of their panels (":/panels/<panel>.txt", one row per line).
#include <QString>
#include <QStringList>

namespace archive {

inline constexpr int kElementPanelCount = 10;

struct ElementType {
    const char *matchText; // upper case, one blank between element and Yin/Yang
    const char *panel;     // object name of its panel
};

// In the order the main element is tested against them; the last one,
// ACQUA YANG, is the text box.
const ElementType &elementType(int index);

// Index of the type whose match text equals key exactly, or -1.
int elementTypeIndex(const QString &key);

// Rows of a list panel, as stored (no trimming; a missing text gives none).
QStringList panelRows(const QString &panel);
// The whole text of the text-box panel with CR LF line ends.
QString panelText(const QString &panel);

} // namespace archive
