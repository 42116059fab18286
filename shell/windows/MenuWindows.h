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
    void load() override;
    void surfaceClicked() override;

    QList<HotSpot *> entries; // 0 thanks, 1 plants, 2 bibliography, 3 requirements, 4 emblem
    HotSpot *exitButton;
    HotSpot *creditsLogo;     // the program's logo

protected:
    bool closeRequested() override; // as the exit button: the program ends
    // Its exit ends the program: that takes the exit button itself, never
    // a key as easily hit as Escape.
    bool closesOnEscape() const override { return false; }

private:
    void openEntry(int entry);
};

class AssociationMenu : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::AssociationMenu;
    AssociationMenu();

    QList<HotSpot *> entries; // the information windows: presentation, curriculum, activities, membership
    HotSpot *exitButton;

protected:
    bool closeRequested() override; // as the exit: back to the main menu

private:
    // Shows the window (an information window, or the main menu) and
    // closes the menu.
    void openAndClose(WindowId window);
};

} // namespace shell
