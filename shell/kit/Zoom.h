#pragma once
// The user's zoom: one for the whole program and the whole run (it is not
// kept: the program writes no file). 1 is the desktop's own scale; every
// picture window is shown at the zoom, as far as its screen has room.
#include <QObject>

namespace shell {

class Zoom : public QObject {
    Q_OBJECT
public:
    static Zoom &instance();

    qreal level() const { return m_level; }
    // Within the zoom steps' range; windows follow through changed().
    void setLevel(qreal level);

signals:
    void changed();

private:
    Zoom() = default;
    qreal m_level = 1.0;
};

} // namespace shell
