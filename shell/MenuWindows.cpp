#include "shell/MenuWindows.h"

#include "platform/desktop/Settings.h"
#include "shell/HotSpot.h"
#include "shell/WindowRegistry.h"
#include "shell/Widgets.h"

namespace shell {

namespace {
HotSpot *makeHotSpot(QWidget *parent, const QString &name, const QRect &rect, const QString &accessible)
{
    auto *spot = new HotSpot(parent, rect, accessible);
    spot->setObjectName(name);
    return spot;
}

} // namespace

Frm_Main::Frm_Main()
    : PictureWindow(Id, QStringLiteral(":/pictures/Frm_Main.svg"))
{
    const desktop::Settings settings = desktop::Settings::load();
    setWindowTitle(settings.associationShortName + QStringLiteral("  ")
                   + settings.associationFullName.toUpper());

    const struct { QRect rect; const char *name; } leaves[] = {
        {{424, 200, 201, 89}, "Ringraziamenti"},
        {{192, 208, 201, 89}, "Consultazione delle piante"},
        {{200, 352, 185, 89}, "Bibliografia"},
        {{424, 352, 161, 89}, "Requisiti hardware"},
        {{552, 120, 73, 73}, "L'associazione"},
    };
    for (int i = 0; i < 5; ++i) {
        HotSpot *spot = makeHotSpot(this, QStringLiteral("Label1(%1)").arg(i), leaves[i].rect,
                                    QString::fromUtf8(leaves[i].name));
        connect(spot, &HotSpot::clicked, this, [this, i] { Label1_Click(i); });
        Label1 << spot;
    }
    Label2 = makeHotSpot(this, QStringLiteral("Label2"), {24, 504, 80, 58}, QStringLiteral("Uscita"));
    Label2->setText(QString(26, QLatin1Char(' ')));
    connect(Label2, &HotSpot::clicked, this, [] { Windows::instance().endProgram(); });
    Label3 = makeHotSpot(this, QStringLiteral("Label3"), {200, 112, 169, 73}, QStringLiteral("Autori del programma"));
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
    : PictureWindow(Id, QStringLiteral(":/pictures/Form2.svg"))
{
    setWindowTitle(QStringLiteral("Form2"));
    const struct { QRect rect; const char *name; } entries[] = {
        {{40, 152, 289, 41}, "Presentazione"},
        {{64, 216, 225, 41}, "Curriculum"},
        {{64, 288, 169, 33}, "Attività"},
        {{56, 344, 201, 41}, "Iscrizione"},
        {{0, 528, 81, 57}, "Uscita"},
    };
    for (int i = 0; i < 5; ++i) {
        HotSpot *spot = makeHotSpot(this, QStringLiteral("Label(%1)").arg(i), entries[i].rect,
                                    QString::fromUtf8(entries[i].name));
        connect(spot, &HotSpot::clicked, this, [this, i] { Label_Click(i); });
        Label << spot;
    }
    styleExitCaption(Label[4], 26);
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
