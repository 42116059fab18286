#include "archive/Registration.h"

#include "archive/FrmFoglioPrincipale.h"
#include "shell/WindowRegistry.h"

namespace archive {

void registerWindows()
{
    shell::Windows::instance().registerWindow(QString::fromLatin1(frm_foglioprincipale::kName),
                                              [] { return new frm_foglioprincipale(); });
}

} // namespace archive
