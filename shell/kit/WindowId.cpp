/*
 * Gives each window id its design name, which is the window's object name and the name used in the
 * registry's lists and by the tests.
 */
#include "shell/kit/WindowId.h"

namespace shell {

QString windowName(WindowId id)
{
    // With no default branch, an id added to the enum without a name here can draw a compiler
    // warning.
    switch (id) {
    case WindowId::Splash: return QStringLiteral("Form3");
    case WindowId::MainMenu: return QStringLiteral("Frm_Main");
    case WindowId::PlantWindow: return QStringLiteral("frm_foglioprincipale");
    case WindowId::AssociationMenu: return QStringLiteral("Form2");
    case WindowId::PresentationWindow: return QStringLiteral("FrmPresentazione");
    case WindowId::CurriculumWindow: return QStringLiteral("FrmCurriculum");
    case WindowId::ActivitiesWindow: return QStringLiteral("FrmAttivita");
    case WindowId::MembershipWindow: return QStringLiteral("FrmIscrizione");
    case WindowId::BibliographyWindow: return QStringLiteral("Frm_Bibbliografia");
    case WindowId::ElementViewer: return QStringLiteral("VideaElementi");
    case WindowId::CreditsWindow: return QStringLiteral("FormSviluppo");
    case WindowId::ThanksWindow: return QStringLiteral("frmtanks");
    case WindowId::RequirementsWindow: return QStringLiteral("FrmRequisiti");
    }
    // Reached only by a value outside the enum, such as one cast from an integer, and gives an
    // empty name.
    return QString();
}

} // namespace shell
