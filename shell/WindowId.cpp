#include "shell/WindowId.h"

namespace shell {

QString windowName(WindowId id)
{
    switch (id) {
    case WindowId::Form3: return QStringLiteral("Form3");
    case WindowId::Frm_Main: return QStringLiteral("Frm_Main");
    case WindowId::frm_foglioprincipale: return QStringLiteral("frm_foglioprincipale");
    case WindowId::Form2: return QStringLiteral("Form2");
    case WindowId::FrmPresentazione: return QStringLiteral("FrmPresentazione");
    case WindowId::FrmCurriculum: return QStringLiteral("FrmCurriculum");
    case WindowId::FrmAttivita: return QStringLiteral("FrmAttivita");
    case WindowId::FrmIscrizione: return QStringLiteral("FrmIscrizione");
    case WindowId::Frm_Bibbliografia: return QStringLiteral("Frm_Bibbliografia");
    case WindowId::VideaElementi: return QStringLiteral("VideaElementi");
    case WindowId::FormSviluppo: return QStringLiteral("FormSviluppo");
    case WindowId::frmtanks: return QStringLiteral("frmtanks");
    case WindowId::FrmRequisiti: return QStringLiteral("FrmRequisiti");
    }
    return QString();
}

} // namespace shell
