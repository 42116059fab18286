#pragma once
// Every window of the program is one program-wide instance, created on
// first use. The registry gives show / hide / close / end their meaning:
//  show W   create W if needed (its load step runs), make it visible,
//           raise and activate it; showing a visible window only raises it
//  hide W   make W invisible, keeping its state; creates it hidden if absent
//  close W  destroy W; the next show builds it afresh
//  end      destroy every window without its closing handlers, then quit
// Closing every visible window does not end the program.
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace shell {

class Windows {
public:
    using Factory = std::function<QWidget *()>;

    static Windows &instance();

    void registerWindow(const QString &name, Factory factory);
    bool exists(const QString &name) const;
    QWidget *get(const QString &name) const;   // nullptr when not created
    QWidget *ensure(const QString &name);      // created (hidden) if needed
    template <class W> W *as(const QString &name) { return qobject_cast<W *>(get(name)); }

    void show(const QString &name);
    void hide(const QString &name);
    void close(const QString &name);
    void endProgram();
    bool ended() const { return m_ended; }
    // What "end" does once every window is gone; by default it quits the
    // event loop. Tests put a recorder here.
    void setEndHandler(std::function<void()> handler);

    // Names of the windows in existence / on screen, sorted.
    QStringList existingWindows() const;
    QStringList visibleWindows() const;

    // Tests start each case from nothing.
    void destroyAll();

private:
    QHash<QString, Factory> m_factories;
    QHash<QString, QPointer<QWidget>> m_windows;
    bool m_ended = false;
    std::function<void()> m_endHandler;
};

// The program-wide path of the element document the viewer shows.
QString &PercorsoElemento();

} // namespace shell
