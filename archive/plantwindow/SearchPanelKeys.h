#pragma once
// The search panel from the keyboard, where its controls do not answer by
// themselves: Return presses the focused button, and in a word box presses
// "Ricerca"; the arrows choose among the field options that are switched
// on. Escape, which closes the panel, is the window's (PlantWindow).
#include <QObject>

namespace archive {

struct PlantWindowControls;

class SearchPanelKeys : public QObject {
public:
    // Watches the panel's buttons, word boxes and options in controls.
    SearchPanelKeys(const PlantWindowControls &controls, QObject *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseOption(int from, int step);

    const PlantWindowControls &m_controls;
};

} // namespace archive
