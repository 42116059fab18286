#pragma once
// The small windows the main menu opens: thanks, credits and hardware
// requirements.
#include "shell/PictureWindow.h"

class QLabel;

namespace shell {

class PictureBox;
class Caption;

class frmtanks : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::frmtanks;
    frmtanks();
    void Form_Click() override;

protected:
    void keyPressEvent(QKeyEvent *e) override;
};

class FormSviluppo : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::FormSviluppo;
    FormSviluppo();
    void Form_Click() override;

    PictureBox *Image1;
    Caption *Label3;
};

class FrmRequisiti : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::FrmRequisiti;
    FrmRequisiti();

    Caption *Label1;
    Caption *Label2;
    Caption *Label3;
};

} // namespace shell
