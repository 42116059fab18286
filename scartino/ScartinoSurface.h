#pragma once
// The control's face: 38 x 42 pixels, black, the letters F I L E in yellow
// running down the diagonal. It keeps its size whatever the host sets and
// lets mouse and keyboard pass through to what lies beneath.
#include <QWidget>

namespace component {
class Unknown;
}

namespace scartino {

class ScartinoSurface : public QWidget {
public:
    static constexpr int Width = 38;  // 570 twips
    static constexpr int Height = 42; // 630 twips

    // Holds a reference to owner while it lives, so the library stays loaded.
    ScartinoSurface(component::Unknown *owner, QWidget *parent);
    ~ScartinoSurface() override;

private:
    component::Unknown *m_owner;
};

} // namespace scartino
