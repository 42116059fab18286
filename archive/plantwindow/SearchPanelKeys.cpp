/*
 * Gives the search panel keyboard handling through one event filter on its three buttons, three
 * word boxes and field option radio buttons. Return clicks the focused button, or clicks "Ricerca"
 * from a word box. The arrow keys move the choice along the field options that are enabled and
 * visible. The object keeps a reference to the controls, so they must outlive it.
 */
#include "archive/plantwindow/SearchPanelKeys.h"

#include "archive/plantwindow/PlantWindow.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace archive {

namespace {
bool isReturn(const QKeyEvent *e)
{
    // Keypad Enter carries Qt::KeypadModifier, so that modifier is masked off. Shift+Return or a
    // held, repeating key does not count.
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()
           && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

SearchPanelKeys::SearchPanelKeys(const PlantWindowControls &controls, QObject *parent)
    : QObject(parent), m_controls(controls)
{
    // The controls must already exist when this runs; widgets added later are not watched.
    for (QPushButton *button : {controls.runSearchButton, controls.closeSearchButton, controls.resetSearchButton})
        button->installEventFilter(this);
    for (QLineEdit *words : controls.searchWords)
        words->installEventFilter(this);
    for (QRadioButton *option : controls.fieldOptions)
        option->installEventFilter(this);
}

bool SearchPanelKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Other event types pass on unchanged.
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (auto *button = qobject_cast<QPushButton *>(watched); button && isReturn(key)) {
        button->click();
        return true;
    }
    if (qobject_cast<QLineEdit *>(watched) && isReturn(key)) {
        m_controls.runSearchButton->click();
        return true;
    }
    const auto &options = m_controls.fieldOptions;
    const auto at = std::find(options.begin(), options.end(), watched);
    // Keys on a non-option widget, or arrows with a modifier held, go on to the widget itself.
    if (at == options.end() || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    const int index = int(at - options.begin());
    switch (key->key()) {
    case Qt::Key_Left: case Qt::Key_Up:
        chooseOption(index, -1);
        return true; // at the first option the choice stays
    case Qt::Key_Right: case Qt::Key_Down:
        chooseOption(index, +1);
        return true;
    default:
        return false;
    }
}

// The next option that is switched on, from the one at from in the
// direction of step, chosen as a click chooses it.
void SearchPanelKeys::chooseOption(int from, int step)
{
    const auto &options = m_controls.fieldOptions;
    // Disabled or hidden options are skipped. With from 0 and step -1, the loop does not run, so
    // the choice stays; if no later option is enabled, nothing changes.
    for (int i = from + step; i >= 0 && i < int(options.size()); i += step) {
        if (options[i]->isEnabled() && options[i]->isVisible()) {
            // The focus reason follows the direction, like Tab or Shift+Tab.
            options[i]->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            // click() checks the radio button and emits clicked, so the handlers run as for a
            // mouse click.
            options[i]->click();
            return;
        }
    }
}

} // namespace archive
