#pragma once
// The splash: runs the first-run installation while loading, shows the
// splash picture for 4.5 s and hands over to the main menu.
#include "shell/kit/PictureWindow.h"

#include <QTimer>

namespace shell {

class PictureBox;

class Splash : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::Splash;
    Splash();

    void load() override;
    // The main menu shown, the splash hidden and its timer stopped.
    void handOver();

    PictureBox *image;
    QTimer handOverTimer;

protected:
    // The splash has no exit: closing it hands over to the main menu at once.
    bool closeRequested() override;

private:
    void installIfContentMissing();
};

} // namespace shell
