#include "app/ProgramWindows.h"

#include "archive/FrmFoglioPrincipale.h"
#include "shell/Form3.h"
#include "shell/InformationWindows.h"
#include "shell/MenuWindows.h"
#include "shell/SmallWindows.h"
#include "shell/VideaElementi.h"
#include "shell/WindowRegistry.h"

namespace app {

void registerProgramWindows()
{
    shell::Windows &windows = shell::Windows::instance();
    windows.registerWindow<shell::Form3>();
    windows.registerWindow<shell::Frm_Main>();
    windows.registerWindow<archive::frm_foglioprincipale>();
    windows.registerWindow<shell::Form2>();
    windows.registerWindow<shell::FrmPresentazione>();
    windows.registerWindow<shell::FrmCurriculum>();
    windows.registerWindow<shell::FrmAttivita>();
    windows.registerWindow<shell::FrmIscrizione>();
    windows.registerWindow<shell::Frm_Bibbliografia>();
    windows.registerWindow<shell::VideaElementi>();
    windows.registerWindow<shell::FormSviluppo>();
    windows.registerWindow<shell::frmtanks>();
    windows.registerWindow<shell::FrmRequisiti>();
}

} // namespace app
