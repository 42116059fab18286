#pragma once
// The main menu and the association's menu.
#include "shell/PictureWindow.h"

#include <QList>

namespace shell {

class HotSpot;

class Frm_Main : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::Frm_Main;
    Frm_Main();
    void Form_Load() override;
    void Form_Click() override;

    QList<HotSpot *> Label1; // 0 thanks, 1 plants, 2 bibliography, 3 requirements, 4 emblem
    HotSpot *Label2;         // exit
    HotSpot *Label3;         // program logo

protected:
    bool closeRequested() override; // as the exit button: the program ends
    // Its exit ends the program: that takes the exit button itself, never
    // a key as easily hit as Escape.
    bool closesOnEscape() const override { return false; }

private:
    void Label1_Click(int index);
};

class Form2 : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::Form2;
    Form2();

    QList<HotSpot *> Label; // 0..3 information windows, 4 exit

protected:
    bool closeRequested() override; // as the exit: back to the main menu

private:
    void Label_Click(int index);
};

} // namespace shell
