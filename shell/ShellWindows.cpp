#include "shell/ShellWindows.h"

#include "shell/Form3.h"
#include "shell/InformationWindows.h"
#include "shell/MenuWindows.h"
#include "shell/SmallWindows.h"
#include "shell/VideaElementi.h"
#include "shell/WindowRegistry.h"

namespace shell {

namespace {
template <class W>
void add(const char *name)
{
    Windows::instance().registerWindow(QLatin1String(name), [] { return new W; });
}
} // namespace

void registerShellWindows()
{
    add<Form3>("Form3");
    add<Frm_Main>("Frm_Main");
    add<Form2>("Form2");
    add<frmtanks>("frmtanks");
    add<FormSviluppo>("FormSviluppo");
    add<FrmRequisiti>("FrmRequisiti");
    add<FrmPresentazione>("FrmPresentazione");
    add<FrmCurriculum>("FrmCurriculum");
    add<FrmAttivita>("FrmAttivita");
    add<FrmIscrizione>("FrmIscrizione");
    add<Frm_Bibbliografia>("Frm_Bibbliografia");
    add<VideaElementi>("VideaElementi");
}

} // namespace shell
