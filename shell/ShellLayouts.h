#pragma once
// The design of the shell's windows: their background pictures and the
// places of their controls (client coordinates, pixels of the 800 x 600
// design unless a window is smaller). Each window builds itself from its
// table here.
#include "shell/WindowLayout.h"

#include <QSize>
#include <array>

namespace shell::layout {

struct Form3 {
    QRect Image1; // the splash picture
};

struct Frm_Main {
    const char *picture;
    // 0 thanks, 1 plants, 2 bibliography, 3 requirements, 4 the emblem
    std::array<HotSpotPlace, 5> Label1;
    HotSpotPlace Label2; // exit
    HotSpotPlace Label3; // program logo
};

struct Form2 {
    const char *picture;
    std::array<HotSpotPlace, 5> Label; // 0..3 information windows, 4 exit
};

struct frmtanks {
    const char *picture;
};

struct FormSviluppo {
    QRect Image1; // the credits picture
    QRect Label3; // the developer's e-mail, over the picture
};

struct FrmRequisiti {
    QSize client;
    QRect Label1, Label2, Label3;
};

// A window of the information chain; all four share one picture.
struct InformationWindow {
    const char *picture;
    QRect RichTextBox1;
};

struct FrmIscrizione : InformationWindow {
    // The two links; their names are the addresses they show.
    HotSpotPlace Label1; // the web address
    HotSpotPlace Label2; // a new e-mail
};

struct Frm_Bibbliografia {
    const char *picture;
    QRect RichTextBox1;
    QRect Image1;   // the cover's thumbnail
    QRect Picture2; // the cover, at its design place while hidden
    HotSpotPlace Label1, Label2, Label3, Label4;
};

struct VideaElementi {
    const char *picture;
    QRect RichTextBox1;
    HotSpotPlace Label1; // exit
    HotSpotPlace Label2; // product logo
};

const Form3 &form3();
const Frm_Main &frmMain();
const Form2 &form2();
const frmtanks &thanks();
const FormSviluppo &formSviluppo();
const FrmRequisiti &frmRequisiti();
const InformationWindow &frmPresentazione();
const InformationWindow &frmCurriculum();
const InformationWindow &frmAttivita();
const FrmIscrizione &frmIscrizione();
const Frm_Bibbliografia &frmBibbliografia();
const VideaElementi &videaElementi();

// Every shell window's table by control name, for the tests and the
// picture checks.
QList<WindowLayout> shellWindowLayouts();

} // namespace shell::layout
