#pragma once
// The small windows the main menu opens: thanks, credits and hardware
// requirements.
#include "shell/kit/PictureWindow.h"

class QLabel;

namespace shell {

class PictureBox;
class Caption;

class ThanksWindow : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::ThanksWindow;
    ThanksWindow();
    void surfaceClicked() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class CreditsWindow : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::CreditsWindow;
    CreditsWindow();
    void surfaceClicked() override;

    PictureBox *image;
    Caption *email; // the developer's address, over the picture
};

class RequirementsWindow : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::RequirementsWindow;
    RequirementsWindow();

    Caption *minimumHardware;
    Caption *operatingSystem;
    Caption *monitorSettings;
};

} // namespace shell
