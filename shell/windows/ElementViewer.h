#pragma once
// The element viewer: shows the element document named by
// shownElementDocument(), reloading it each time the window is activated.
#include "shell/kit/PictureWindow.h"

namespace richtext {
class RichTextView;
}

namespace shell {

class HotSpot;

// The program-wide path of the element document the viewer shows; the
// plant window's element buttons write it.
QString &shownElementDocument();

class ElementViewer : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::ElementViewer;
    ElementViewer();
    void load() override;
    void activated() override;

    richtext::RichTextView *document;
    HotSpot *exitButton;
    HotSpot *creditsLogo; // the product's logo

protected:
    bool closeRequested() override; // as the exit button: hidden, not closed

private:
    void loadDocument();
};

} // namespace shell
