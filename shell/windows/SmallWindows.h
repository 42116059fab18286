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
    void Form_Click() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class CreditsWindow : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::CreditsWindow;
    CreditsWindow();
    void Form_Click() override;

    PictureBox *Image1;
    Caption *Label3;
};

class RequirementsWindow : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::RequirementsWindow;
    RequirementsWindow();

    Caption *Label1;
    Caption *Label2;
    Caption *Label3;
};

} // namespace shell
