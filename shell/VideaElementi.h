#pragma once
// The element viewer: shows the element document named by
// PercorsoElemento, reloading it each time the window is activated.
#include "shell/DocumentView.h"
#include "shell/PictureWindow.h"

namespace shell {

class HotSpot;

class VideaElementi : public PictureWindow {
    Q_OBJECT
public:
    VideaElementi();
    void Form_Load() override;
    void Form_Activate() override;

    DocumentView *RichTextBox1;
    HotSpot *Label1; // exit
    HotSpot *Label2; // product logo

    int loads() const { return m_loads; }

private:
    void loadDocument();
    int m_loads = 0;
};

} // namespace shell
