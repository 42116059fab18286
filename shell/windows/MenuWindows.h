#pragma once
// The main menu and the association's menu.
#include "shell/kit/PictureWindow.h"

#include <QList>

namespace shell {

class HotSpot;

class MainMenu : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::MainMenu;
    MainMenu();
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

class AssociationMenu : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::AssociationMenu;
    AssociationMenu();

    QList<HotSpot *> Label; // 0..3 information windows, 4 exit

protected:
    bool closeRequested() override; // as the exit: back to the main menu

private:
    void Label_Click(int index);
};

} // namespace shell
