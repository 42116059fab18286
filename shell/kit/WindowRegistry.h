#pragma once
// Every window of the program is one program-wide instance, created on
// first use by the factory registered for its id. The registry gives
// show / hide / close / end their meaning:
//  show W   create W if needed (its load step runs), make it visible,
//           bring it to the front and activate it; showing a visible
//           window only brings it to the front
//  hide W   make W invisible, keeping its state; creates it hidden if absent
//  close W  destroy W; the next show builds it afresh
//  end      destroy every window without its closing handlers, then quit
// Closing every visible window does not end the program.
#include "shell/kit/WindowId.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

namespace shell {

class Windows {
public:
    using Factory = std::function<QWidget *()>;

    static Windows &instance();

    // Which window serves an id; registering again replaces the factory.
    void registerWindow(WindowId id, Factory factory);
    // The window class W, whose static member Id names its window.
    template <class W> void registerWindow()
    {
        registerWindow(W::Id, [] { return new W; });
    }
    bool isRegistered(WindowId id) const;

    bool exists(WindowId id) const;
    QWidget *get(WindowId id) const; // nullptr when not created
    QWidget *ensure(WindowId id);    // created (hidden) if needed
    template <class W> W *as(WindowId id = W::Id) const { return qobject_cast<W *>(get(id)); }

    void show(WindowId id);
    void hide(WindowId id);
    void close(WindowId id);
    void endProgram();
    bool ended() const { return m_ended; }

    // The program never runs on with none of its windows on screen: when
    // nothing but leaving (a window on its way out) is shown, the main menu
    // comes back.
    void keepAWindowShown(const QWidget *leaving = nullptr);

    // Names of the windows in existence / on screen, sorted.
    QStringList existingWindows() const;
    QStringList visibleWindows() const;

    // Tests start each case from nothing.
    void destroyAll();

private:
    std::map<WindowId, Factory> m_factories;
    std::map<WindowId, QPointer<QWidget>> m_windows;
    bool m_ended = false;
};

} // namespace shell
