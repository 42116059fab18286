#pragma once
// Helpers shared by the shell's tests: clicking as a user does (through
// the window, so the widget under the pointer gets the click), and the
// registry's state at a glance.
#include "shell/kit/WindowRegistry.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace shelltest {

using shell::WindowId;

// A left click at pos (window coordinates), delivered through the window
// system so that whatever lies on top at that point receives it.
inline void clickAt(QWidget *window, const QPoint &pos)
{
    QVERIFY(window);
    QVERIFY2(window->isVisible(), qPrintable(window->objectName() + " is not visible"));
    QWindow *handle = window->windowHandle();
    QVERIFY(handle);
    QTest::mouseClick(handle, Qt::LeftButton, {}, pos);
    QCoreApplication::processEvents();
}

// Clicks the centre of the named child control of a window.
inline void clickControl(WindowId id, const QString &control)
{
    QWidget *window = shell::Windows::instance().get(id);
    QVERIFY2(window, qPrintable(shell::windowName(id) + " does not exist"));
    auto *child = window->findChild<QWidget *>(control);
    QVERIFY2(child, qPrintable(control + " not found in " + shell::windowName(id)));
    clickAt(window, child->mapTo(window, child->rect().center()));
}

inline QWidget *window(WindowId id) { return shell::Windows::instance().get(id); }
inline QString existing() { return shell::Windows::instance().existingWindows().join(QLatin1Char(' ')); }
inline QString visible() { return shell::Windows::instance().visibleWindows().join(QLatin1Char(' ')); }

// Window names as existing() and visible() list them.
inline QString names(const QList<WindowId> &ids)
{
    QStringList list;
    for (WindowId id : ids)
        list << shell::windowName(id);
    list.sort();
    return list.join(QLatin1Char(' '));
}

// Lets deferred deletions run.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace shelltest

Q_DECLARE_METATYPE(shell::WindowId)
