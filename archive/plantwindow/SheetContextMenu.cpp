/*
 * Pops one shared menu up wherever a context-menu event reaches a watched widget. attachTo makes
 * this object an event filter on a part, and on its viewport when it is a scroll area. eventFilter
 * emits opening with the target and point before showing the menu, so receivers can still adjust
 * the actions.
 */
#include "archive/plantwindow/SheetContextMenu.h"

#include <QAbstractScrollArea>
#include <QContextMenuEvent>
#include <QMenu>

namespace archive {

SheetContextMenu::SheetContextMenu(QWidget *window)
    : QObject(window)
    , m_menu(new QMenu(window))
{
    m_menu->setObjectName(QStringLiteral("sheetMenu"));
}

void SheetContextMenu::addAction(QAction *action)
{
    m_menu->addAction(action);
}

void SheetContextMenu::attachTo(QWidget *part)
{
    // A text box's own menu (copy, select all) gives way to the sheet's.
    part->installEventFilter(this);
    if (auto *scrolling = qobject_cast<QAbstractScrollArea *>(part))
        scrolling->viewport()->installEventFilter(this);
}

bool SheetContextMenu::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ContextMenu)
        return false;
    const QPoint at = static_cast<QContextMenuEvent *>(event)->globalPos();
    emit opening(qobject_cast<QWidget *>(watched), at);
    m_menu->popup(at);
    event->accept();
    // Returning true consumes the event, so the part's own context menu is not shown as well.
    return true;
}

} // namespace archive
