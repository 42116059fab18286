#include "shell/ShellLayouts.h"

namespace shell::layout {

const Form3 &form3()
{
    static const Form3 l{.Image1 = {200, 144, 400, 311}};
    return l;
}

const Frm_Main &frmMain()
{
    static const Frm_Main l{
        .picture = "Frm_Main.svg",
        .Label1 = {{{{424, 200, 201, 89}, "Ringraziamenti"},
                    {{192, 208, 201, 89}, "Consultazione delle piante"},
                    {{200, 352, 185, 89}, "Bibliografia"},
                    {{424, 352, 161, 89}, "Requisiti hardware"},
                    {{552, 120, 73, 73}, "L'associazione"}}},
        .Label2 = {{24, 504, 80, 58}, "Uscita"},
        .Label3 = {{200, 112, 169, 73}, "Autori del programma"},
    };
    return l;
}

const Form2 &form2()
{
    static const Form2 l{
        .picture = "Form2.svg",
        .Label = {{{{40, 152, 289, 41}, "Presentazione"},
                   {{64, 216, 225, 41}, "Curriculum"},
                   {{64, 288, 169, 33}, "Attività"},
                   {{56, 344, 201, 41}, "Iscrizione"},
                   {{0, 528, 81, 57}, "Uscita"}}},
    };
    return l;
}

const frmtanks &thanks()
{
    static const frmtanks l{.picture = "ringraziamenti.svg"};
    return l;
}

const FormSviluppo &formSviluppo()
{
    static const FormSviluppo l{.Image1 = {192, 152, 400, 300}, .Label3 = {408, 328, 161, 17}};
    return l;
}

const FrmRequisiti &frmRequisiti()
{
    static const FrmRequisiti l{
        .client = {406, 169},
        .Label1 = {32, 24, 329, 41},
        .Label2 = {32, 72, 337, 33},
        .Label3 = {32, 112, 345, 25},
    };
    return l;
}

const InformationWindow &frmPresentazione()
{
    static const InformationWindow l{.picture = "informazioni.svg", .RichTextBox1 = {64, 64, 665, 449}};
    return l;
}

const InformationWindow &frmCurriculum()
{
    static const InformationWindow l{.picture = "informazioni.svg", .RichTextBox1 = {80, 80, 665, 457}};
    return l;
}

const InformationWindow &frmAttivita()
{
    static const InformationWindow l{.picture = "informazioni.svg", .RichTextBox1 = {64, 88, 673, 449}};
    return l;
}

const FrmIscrizione &frmIscrizione()
{
    static const FrmIscrizione l{{.picture = "informazioni.svg", .RichTextBox1 = {128, 192, 561, 225}},
                                 {{128, 416, 265, 25}},
                                 {{392, 416, 296, 25}}};
    return l;
}

const Frm_Bibbliografia &frmBibbliografia()
{
    static const Frm_Bibbliografia l{
        .picture = "Frm_Bibbliografia.svg",
        .RichTextBox1 = {48, 32, 537, 481},
        .Image1 = {640, 32, 124, 176},
        .Picture2 = {152, 104, 441, 321},
        .Label1 = {{712, 496, 81, 57}, "Uscita"},
        .Label2 = {{608, 376, 187, 85}, "Autori del programma"},
        .Label3 = {{656, 248, 97, 105}, "L'associazione"},
        .Label4 = {{640, 32, 121, 177}, "Copertina del libro"},
    };
    return l;
}

const VideaElementi &videaElementi()
{
    static const VideaElementi l{
        .picture = "VideaElementi.svg",
        .RichTextBox1 = {88, 96, 617, 417},
        .Label1 = {{8, 528, 81, 57}, "Uscita"},
        .Label2 = {{440, 8, 321, 121}, "Autori del programma"},
    };
    return l;
}

namespace {

Place spot(const char *control, const HotSpotPlace &p)
{
    return {QString::fromLatin1(control), p.rect, true};
}

Place box(const char *control, const QRect &rect)
{
    return {QString::fromLatin1(control), rect};
}

WindowLayout informationWindow(WindowId id, const InformationWindow &l)
{
    return {id, QString::fromLatin1(l.picture), {box("RichTextBox1", l.RichTextBox1)}};
}

} // namespace

QList<WindowLayout> shellWindowLayouts()
{
    QList<WindowLayout> all;
    all.append({WindowId::Form3, QString(), {box("Image1", form3().Image1)}});

    WindowLayout menu{WindowId::Frm_Main, QString::fromLatin1(frmMain().picture), {}};
    for (int i = 0; i < 5; ++i)
        menu.places << Place{QStringLiteral("Label1(%1)").arg(i), frmMain().Label1[i].rect, true};
    menu.places << spot("Label2", frmMain().Label2) << spot("Label3", frmMain().Label3);
    all.append(menu);

    WindowLayout association{WindowId::Form2, QString::fromLatin1(form2().picture), {}};
    for (int i = 0; i < 5; ++i)
        association.places << Place{QStringLiteral("Label(%1)").arg(i), form2().Label[i].rect, true};
    all.append(association);

    all.append({WindowId::frmtanks, QString::fromLatin1(thanks().picture), {}});
    all.append({WindowId::FormSviluppo, QString(),
                {box("Image1", formSviluppo().Image1), box("Label3", formSviluppo().Label3)}});
    all.append({WindowId::FrmRequisiti, QString(),
                {box("Label1", frmRequisiti().Label1), box("Label2", frmRequisiti().Label2),
                 box("Label3", frmRequisiti().Label3)}});
    all.append(informationWindow(WindowId::FrmPresentazione, frmPresentazione()));
    all.append(informationWindow(WindowId::FrmCurriculum, frmCurriculum()));
    all.append(informationWindow(WindowId::FrmAttivita, frmAttivita()));
    WindowLayout membership = informationWindow(WindowId::FrmIscrizione, frmIscrizione());
    membership.places << spot("Label1", frmIscrizione().Label1) << spot("Label2", frmIscrizione().Label2);
    all.append(membership);

    const Frm_Bibbliografia &b = frmBibbliografia();
    all.append({WindowId::Frm_Bibbliografia, QString::fromLatin1(b.picture),
                {box("RichTextBox1", b.RichTextBox1), box("Image1", b.Image1), box("Picture2", b.Picture2),
                 spot("Label1", b.Label1), spot("Label2", b.Label2), spot("Label3", b.Label3),
                 spot("Label4", b.Label4)}});

    const VideaElementi &v = videaElementi();
    all.append({WindowId::VideaElementi, QString::fromLatin1(v.picture),
                {box("RichTextBox1", v.RichTextBox1), spot("Label1", v.Label1), spot("Label2", v.Label2)}});
    return all;
}

} // namespace shell::layout
