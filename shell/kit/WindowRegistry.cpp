/*
 * Keeps a factory and at most one live window per id, in two maps keyed by id. Windows are held
 * through QPointer, so a window deleted elsewhere reads as absent and is built again on next use.
 * ensure() creates a window and runs its load step, while show() and hide() build on it. close()
 * and endProgram() take entries out before deleting their windows later. m_ended stops any
 * creation once the program has ended, until destroyAll() resets it.
 */
#include "shell/kit/WindowRegistry.h"

#include "shell/kit/PictureWindow.h"
#include "shell/kit/Services.h"

namespace shell {

Windows &Windows::instance()
{
    // Created on the first call and shared for the rest of the run.
    static Windows windows;
    return windows;
}

void Windows::registerWindow(WindowId id, Factory factory)
{
    m_factories[id] = std::move(factory);
}

bool Windows::isRegistered(WindowId id) const
{
    return m_factories.count(id) > 0;
}

bool Windows::exists(WindowId id) const
{
    return get(id) != nullptr;
}

QWidget *Windows::get(WindowId id) const
{
    auto it = m_windows.find(id);
    return it == m_windows.end() ? nullptr : it->second.data();
}

QWidget *Windows::ensure(WindowId id)
{
    if (QWidget *w = get(id))
        return w;
    // Once the program has ended, no window is created again.
    if (m_ended)
        return nullptr;
    auto factory = m_factories.find(id);
    if (factory == m_factories.end()) {
        qWarning("Finestra non registrata: %s", qPrintable(windowName(id)));
        return nullptr;
    }
    QWidget *w = factory->second();
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(windowName(id));
    // The entry is stored before the load step, so the load step can find, close or end its own
    // window.
    m_windows[id] = w;
    // Loading a window runs its load step before anything is on screen; the
    // load step may itself end the program (the splash without its disc).
    if (auto *pw = qobject_cast<PictureWindow *>(w))
        pw->load();
    // Returns get(id) rather than w: when the load step closed the window or ended the program,
    // the entry is gone and nullptr comes back.
    return get(id);
}

void Windows::show(WindowId id)
{
    QWidget *w = ensure(id);
    // Checked again after ensure(), because creating the window may have ended the program.
    if (!w || m_ended)
        return;
    if (!w->isVisible())
        w->show();
    services().activate(w);
}

void Windows::hide(WindowId id)
{
    if (QWidget *w = ensure(id))
        w->hide();
}

void Windows::close(WindowId id)
{
    auto it = m_windows.find(id);
    if (it == m_windows.end())
        return;
    QPointer<QWidget> w = it->second;
    // The entry is erased before unloaded() runs, so a close of the same id from inside the
    // handler returns at once.
    m_windows.erase(it);
    if (!w)
        return;
    if (auto *pw = qobject_cast<PictureWindow *>(w.data()))
        pw->unloaded();
    // unloaded() may have destroyed the window, which clears the QPointer.
    if (!w)
        return;
    // The handler that closes its own window is still running on it:
    // destruction waits until control is back in the event loop.
    w->hide();
    w->deleteLater();
}

void Windows::endProgram()
{
    if (m_ended)
        return;
    m_ended = true;
    // The map is taken out whole, so nothing the loop triggers can touch the entries it walks.
    const auto windows = std::move(m_windows);
    m_windows.clear();
    for (const auto &[id, w] : windows) {
        if (w) {
            w->hide();
            w->deleteLater();
        }
    }
    services().quit();
}

void Windows::keepAWindowShown(const QWidget *leaving)
{
    if (m_ended)
        return;
    for (const auto &[id, w] : m_windows)
        if (w && w != leaving && w->isVisible())
            return;
    // Nothing happens when no main menu is registered; show() creates the menu if it does not
    // exist yet.
    if (isRegistered(WindowId::MainMenu))
        show(WindowId::MainMenu);
}

void Windows::destroyAll()
{
    const auto windows = std::move(m_windows);
    m_windows.clear();
    for (const auto &[id, w] : windows)
        delete w.data();
    m_ended = false;
}

QStringList Windows::visibleWindows() const
{
    QStringList names;
    for (const auto &[id, w] : m_windows)
        if (w && w->isVisible())
            names << windowName(id);
    // The map is ordered by id, so the names are sorted to give an alphabetical list.
    names.sort();
    return names;
}

QStringList Windows::existingWindows() const
{
    QStringList names;
    for (const auto &[id, w] : m_windows)
        if (w)
            names << windowName(id);
    names.sort();
    return names;
}

} // namespace shell
