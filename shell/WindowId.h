#pragma once
// The windows of the program, declared once. Windows reach each other by
// these ids, so a misspelt window does not compile; the name of an id is
// the window's design name (its class name and its object name).
#include <QString>
#include <array>

namespace shell {

enum class WindowId {
    Form3,                // splash and first-run installation
    Frm_Main,             // main menu
    frm_foglioprincipale, // plant window
    Form2,                // the association's menu
    FrmPresentazione,     // information chain: presentation,
    FrmCurriculum,        //   curriculum,
    FrmAttivita,          //   activities,
    FrmIscrizione,        //   membership
    Frm_Bibbliografia,    // bibliography
    VideaElementi,        // element viewer
    FormSviluppo,         // credits
    frmtanks,             // thanks
    FrmRequisiti,         // hardware requirements
};

inline constexpr std::array kAllWindows{
    WindowId::Form3,         WindowId::Frm_Main,          WindowId::frm_foglioprincipale,
    WindowId::Form2,         WindowId::FrmPresentazione,  WindowId::FrmCurriculum,
    WindowId::FrmAttivita,   WindowId::FrmIscrizione,     WindowId::Frm_Bibbliografia,
    WindowId::VideaElementi, WindowId::FormSviluppo,      WindowId::frmtanks,
    WindowId::FrmRequisiti,
};

QString windowName(WindowId id);

} // namespace shell
