#include "shell/WindowRegistry.h"

#include "shell/PictureWindow.h"

#include <QGuiApplication>

namespace shell {

Windows &Windows::instance()
{
    static Windows windows;
    return windows;
}

void Windows::registerWindow(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

bool Windows::exists(const QString &name) const
{
    return get(name) != nullptr;
}

QWidget *Windows::get(const QString &name) const
{
    auto it = m_windows.constFind(name);
    return it == m_windows.constEnd() ? nullptr : it->data();
}

QWidget *Windows::ensure(const QString &name)
{
    if (QWidget *w = get(name))
        return w;
    if (m_ended)
        return nullptr;
    auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd()) {
        qWarning("Finestra sconosciuta: %s", qPrintable(name));
        return nullptr;
    }
    QWidget *w = (*factory)();
    if (!w)
        return nullptr;
    if (w->objectName().isEmpty())
        w->setObjectName(name);
    m_windows.insert(name, w);
    // Loading a window runs its load step before anything is on screen; the
    // load step may itself end the program (the splash without its disc).
    if (auto *pw = qobject_cast<PictureWindow *>(w))
        pw->Form_Load();
    return get(name);
}

void Windows::show(const QString &name)
{
    QWidget *w = ensure(name);
    if (!w || m_ended)
        return;
    if (!w->isVisible())
        w->show();
    // The offscreen platform (tests) has no stacking order to change.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        w->raise();
    w->activateWindow();
    if (auto *pw = qobject_cast<PictureWindow *>(w))
        pw->activationRequested();
}

void Windows::hide(const QString &name)
{
    if (QWidget *w = ensure(name))
        w->hide();
}

void Windows::close(const QString &name)
{
    QPointer<QWidget> w = m_windows.take(name);
    if (!w)
        return;
    if (auto *pw = qobject_cast<PictureWindow *>(w.data()))
        pw->Form_Unload();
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
    const auto windows = m_windows;
    m_windows.clear();
    for (const QPointer<QWidget> &w : windows) {
        if (w) {
            w->hide();
            w->deleteLater();
        }
    }
    if (m_endHandler)
        m_endHandler();
    else
        QCoreApplication::exit(0);
}

void Windows::setEndHandler(std::function<void()> handler)
{
    m_endHandler = std::move(handler);
}

void Windows::destroyAll()
{
    const auto windows = m_windows;
    m_windows.clear();
    for (const QPointer<QWidget> &w : windows)
        delete w.data();
    m_ended = false;
}

QStringList Windows::visibleWindows() const
{
    QStringList names;
    for (auto it = m_windows.constBegin(); it != m_windows.constEnd(); ++it)
        if (it.value() && it.value()->isVisible())
            names << it.key();
    names.sort();
    return names;
}

QStringList Windows::existingWindows() const
{
    QStringList names;
    for (auto it = m_windows.constBegin(); it != m_windows.constEnd(); ++it)
        if (it.value())
            names << it.key();
    names.sort();
    return names;
}

QString &PercorsoElemento()
{
    static QString path;
    return path;
}

} // namespace shell
