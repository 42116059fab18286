#include "shell/MenuWindows.h"

#include "content/pictures/Pictures.h"
#include "platform/desktop/Settings.h"
#include "shell/HotSpot.h"
#include "shell/ShellLayouts.h"
#include "shell/WindowRegistry.h"
#include "shell/Widgets.h"

namespace shell {

Frm_Main::Frm_Main()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::frmMain().picture)))
{
    const desktop::Settings settings = desktop::Settings::load();
    setWindowTitle(settings.associationShortName + QStringLiteral("  ")
                   + settings.associationFullName.toUpper());

    const layout::Frm_Main &design = layout::frmMain();
    for (int i = 0; i < 5; ++i) {
        auto *spot = new HotSpot(this, QStringLiteral("Label1(%1)").arg(i), design.Label1[i]);
        connect(spot, &HotSpot::clicked, this, [this, i] { Label1_Click(i); });
        Label1 << spot;
    }
    Label2 = new HotSpot(this, QStringLiteral("Label2"), design.Label2);
    Label2->setText(QString(26, QLatin1Char(' ')));
    connect(Label2, &HotSpot::clicked, this, [] { Windows::instance().endProgram(); });
    Label3 = new HotSpot(this, QStringLiteral("Label3"), design.Label3);
    connect(Label3, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::FormSviluppo); });
}

void Frm_Main::Form_Load()
{
    centerOnScreen();
}

void Frm_Main::Form_Click()
{
    Windows::instance().hide(WindowId::FormSviluppo);
}

bool Frm_Main::closeRequested()
{
    Windows::instance().endProgram();
    return true;
}

void Frm_Main::Label1_Click(int index)
{
    Windows &windows = Windows::instance();
    switch (index) {
    case 0: windows.show(WindowId::frmtanks); break;
    case 1:
        windows.show(WindowId::frm_foglioprincipale);
        windows.hide(Id);
        break;
    case 2: windows.show(WindowId::Frm_Bibbliografia); break;
    case 3: windows.show(WindowId::FrmRequisiti); break;
    case 4: windows.show(WindowId::Form2); break;
    default: break;
    }
}

Form2::Form2()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::form2().picture)))
{
    setWindowTitle(QStringLiteral("Form2"));
    centerOnScreen();
    for (int i = 0; i < 5; ++i) {
        auto *spot = new HotSpot(this, QStringLiteral("Label(%1)").arg(i), layout::form2().Label[i]);
        connect(spot, &HotSpot::clicked, this, [this, i] { Label_Click(i); });
        Label << spot;
    }
    styleExitCaption(Label[4], 26);
}

bool Form2::closeRequested()
{
    Label_Click(4);
    return true;
}

void Form2::Label_Click(int index)
{
    static constexpr WindowId targets[] = {WindowId::FrmPresentazione, WindowId::FrmCurriculum,
                                           WindowId::FrmAttivita, WindowId::FrmIscrizione, WindowId::Frm_Main};
    if (index < 0 || index > 4)
        return;
    Windows::instance().show(targets[index]);
    Windows::instance().close(Id);
}

} // namespace shell
