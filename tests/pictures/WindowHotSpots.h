#pragma once
// The pictures' side of the windows' layout tables: which painted caption
// or button of a window's picture lies under each of its hot spots, and
// which of its boxes and panels lie on plain paper. Where they lie comes
// from the tables the windows are built from (shell/ShellLayouts.h,
// archive/PlantWindowLayout.h), so a hot spot moved in a window is checked
// where it now lies.
#include "archive/plantwindow/PlantWindowLayout.h"
#include "shell/windows/ShellLayouts.h"

#include <QList>
#include <QRect>
#include <QString>

namespace picturetest {

struct HotSpot {
    QString control;   // the window's hot spot
    QRect rect;        // where the window lays it
    QString painted;   // id of the painted element under it
    // The part of the hot spot that no box of the window covers, where the
    // picture can show its button (empty: all of it).
    QRect visible = {};
    QRect shown() const { return visible.isEmpty() ? rect : visible; }
};

struct ClearArea {
    QString control;   // the box or panel that lies there
    QRect rect;        // in the picture's coordinates
};

struct WindowPicture {
    QString picture;   // resource name under :/pictures/
    QList<HotSpot> hotSpots;
    QList<ClearArea> clear;
};

// A control of a window, as the picture data names it.
struct Control {
    shell::WindowId window;
    const char *name;
};

struct PaintedUnder {
    Control hotSpot;
    const char *painted;
};

// The painted caption or button under each hot spot.
inline const QList<PaintedUnder> &paintedButtons()
{
    using W = shell::WindowId;
    static const QList<PaintedUnder> all{
        {{W::PlantWindow, "Lbllabels(1)"}, "cap_nomevolgare"},
        {{W::PlantWindow, "Lbllabels(2)"}, "cap_nomelatino"},
        {{W::PlantWindow, "Lbllabels(3)"}, "cap_famiglia"},
        {{W::PlantWindow, "Lbllabels(4)"}, "cap_habitat"},
        {{W::PlantWindow, "Lbllabels(5)"}, "cap_sapore"},
        {{W::PlantWindow, "Lbllabels(6)"}, "cap_partiusate"},
        {{W::PlantWindow, "Lbllabels(8)"}, "cap_elprincipale"},
        {{W::PlantWindow, "Lbllabels(9)"}, "cap_elsecondari"},
        {{W::PlantWindow, "Lbllabels(7)"}, "tab_principiattivi"},
        {{W::PlantWindow, "Lbllabels(11)"}, "tab_indicazioni"},
        {{W::PlantWindow, "Lbllabels(12)"}, "tab_posologia"},
        {{W::PlantWindow, "Lbllabels(10)"}, "tab_proprieta"},
        {{W::PlantWindow, "Lbllabels(13)"}, "tab_tcm"},
        {{W::PlantWindow, "Lbllabels(14)"}, "btn_mostrafoto"},
        {{W::PlantWindow, "Label3(0)"}, "btn_legno"},
        {{W::PlantWindow, "Label3(1)"}, "btn_fuoco"},
        {{W::PlantWindow, "Label3(2)"}, "btn_terra"},
        {{W::PlantWindow, "Label3(3)"}, "btn_metallo"},
        {{W::PlantWindow, "Label3(4)"}, "btn_acqua"},
        {{W::PlantWindow, "Precedente(0)"}, "btn_precedente"},
        {{W::PlantWindow, "Precedente(1)"}, "btn_successivo"},
        {{W::PlantWindow, "Label4"}, "btn_ricerca"},
        {{W::PlantWindow, "Label7"}, "btn_uscita"},
        {{W::PlantWindow, "Label1"}, "logo_associazione"},
        {{W::PlantWindow, "Label8"}, "logo_virenta"},
        {{W::MainMenu, "Label1(0)"}, "leaf_ringraziamenti"},
        {{W::MainMenu, "Label1(1)"}, "leaf_consultazione"},
        {{W::MainMenu, "Label1(2)"}, "leaf_bibliografia"},
        {{W::MainMenu, "Label1(3)"}, "leaf_requisiti"},
        {{W::MainMenu, "Label1(4)"}, "emblema"},
        {{W::MainMenu, "Label2"}, "btn_uscita"},
        {{W::MainMenu, "Label3"}, "logo_virenta"},
        {{W::AssociationMenu, "Label(0)"}, "voce_presentazione"},
        {{W::AssociationMenu, "Label(1)"}, "voce_curriculum"},
        {{W::AssociationMenu, "Label(2)"}, "voce_attivita"},
        {{W::AssociationMenu, "Label(3)"}, "voce_iscrizione"},
        {{W::AssociationMenu, "Label(4)"}, "btn_uscita"},
        {{W::BibliographyWindow, "Label4"}, "cornice_copertina"},
        {{W::BibliographyWindow, "Label3"}, "emblema"},
        {{W::BibliographyWindow, "Label2"}, "logo_virenta"},
        {{W::BibliographyWindow, "Label1"}, "btn_uscita"},
        {{W::ElementViewer, "Label1"}, "btn_uscita"},
        {{W::ElementViewer, "Label2"}, "logo_virenta"},
    };
    return all;
}

struct PlainPaper {
    Control box;
    // The picture the box lies on when it is not the window's background:
    // the picture box it lies over (its place is the picture's origin).
    const char *pictureBox = nullptr;
    const char *picture = nullptr;
};

// The boxes and panels that lie on plain paper of their picture. The
// search panel has a background of its own; the element panels reach two
// pixels further down than the long texts, onto the top edge of the
// painted Ricerca button, as the design places them.
inline const QList<PlainPaper> &plainPaper()
{
    using W = shell::WindowId;
    static const QList<PlainPaper> all{
        {{W::PlantWindow, "txtfields(1)"}}, {{W::PlantWindow, "txtfields(2)"}},
        {{W::PlantWindow, "txtfields(3)"}}, {{W::PlantWindow, "txtfields(4)"}},
        {{W::PlantWindow, "txtfields(5)"}}, {{W::PlantWindow, "txtfields(6)"}},
        {{W::PlantWindow, "txtfields(8)"}}, {{W::PlantWindow, "txtfields(9)"}},
        {{W::PlantWindow, "Lbllabels(0)"}}, {{W::PlantWindow, "DBList1"}},
        {{W::PlantWindow, "txtfields(7)"}}, {{W::PlantWindow, "Command1"}},
        {{W::PlantWindow, "Label2"}},
        {{W::PresentationWindow, "RichTextBox1"}}, {{W::CurriculumWindow, "RichTextBox1"}},
        {{W::ActivitiesWindow, "RichTextBox1"}}, {{W::MembershipWindow, "RichTextBox1"}},
        {{W::MembershipWindow, "Label1"}}, {{W::MembershipWindow, "Label2"}},
        {{W::BibliographyWindow, "RichTextBox1"}},
        {{W::ElementViewer, "RichTextBox1"}},
        {{W::CreditsWindow, "Label3"}, "Image1", "sviluppo.svg"},
    };
    return all;
}

// Every window's table by control name.
inline QList<shell::WindowLayout> windowLayouts()
{
    QList<shell::WindowLayout> all = shell::layout::shellWindowLayouts();
    all.append(archive::plantWindowLayout().places());
    return all;
}

inline const shell::WindowLayout *layoutOf(const QList<shell::WindowLayout> &layouts, shell::WindowId window)
{
    for (const shell::WindowLayout &l : layouts)
        if (l.window == window)
            return &l;
    return nullptr;
}

// The control's place in the window, a null rectangle when the window's
// table has no such control.
inline QRect placeOf(const QList<shell::WindowLayout> &layouts, const Control &c)
{
    const shell::WindowLayout *l = layoutOf(layouts, c.window);
    return l ? l->rectOf(QString::fromLatin1(c.name)) : QRect();
}

// The largest part of rect that box leaves uncovered.
inline QRect uncovered(const QRect &rect, const QRect &box)
{
    if (!rect.intersects(box))
        return rect;
    QRect best;
    auto consider = [&](const QRect &part) {
        if (part.isValid() && part.width() * part.height() > best.width() * best.height())
            best = part;
    };
    consider(QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right(), box.top() - 1)));
    consider(QRect(QPoint(rect.left(), box.bottom() + 1), QPoint(rect.right(), rect.bottom())));
    consider(QRect(QPoint(rect.left(), rect.top()), QPoint(box.left() - 1, rect.bottom())));
    consider(QRect(QPoint(box.right() + 1, rect.top()), QPoint(rect.right(), rect.bottom())));
    return best;
}

// The pictures with the hot spots and plain-paper boxes of the windows
// that lie on them, in the pictures' coordinates.
inline QList<WindowPicture> windowPictures()
{
    const QList<shell::WindowLayout> layouts = windowLayouts();
    QList<WindowPicture> pictures;
    auto pictureNamed = [&](const QString &name) -> WindowPicture & {
        for (WindowPicture &p : pictures)
            if (p.picture == name)
                return p;
        pictures.append({name, {}, {}});
        return pictures.last();
    };
    const QRect window(0, 0, 800, 600);
    for (const PlainPaper &paper : plainPaper()) {
        const shell::WindowLayout *l = layoutOf(layouts, paper.box.window);
        QRect rect = placeOf(layouts, paper.box);
        QString picture = l ? l->picture : QString();
        QString name = QString::fromLatin1(paper.box.name);
        if (paper.pictureBox) {
            const QRect origin = placeOf(layouts, {paper.box.window, paper.pictureBox});
            rect.translate(-origin.topLeft());
            picture = QString::fromLatin1(paper.picture);
        }
        if (picture == QLatin1String("informazioni.svg") || paper.pictureBox)
            name = shell::windowName(paper.box.window) + QLatin1Char('.') + name;
        pictureNamed(picture).clear.append({name, rect & window});
    }
    for (const PaintedUnder &under : paintedButtons()) {
        const shell::WindowLayout *l = layoutOf(layouts, under.hotSpot.window);
        WindowPicture &picture = pictureNamed(l ? l->picture : QString());
        const QRect rect = placeOf(layouts, under.hotSpot);
        QRect visible = rect;
        for (const PlainPaper &paper : plainPaper())
            if (paper.box.window == under.hotSpot.window && !paper.pictureBox)
                visible = uncovered(visible, placeOf(layouts, paper.box));
        picture.hotSpots.append({QString::fromLatin1(under.hotSpot.name), rect,
                                 QString::fromLatin1(under.painted), visible == rect ? QRect() : visible});
    }
    return pictures;
}

} // namespace picturetest
