#pragma once
// The pictures' side of the windows' layout tables: which painted caption
// or button of a window's picture lies under each of its hot spots, and
// which of its boxes and panels lie on plain paper. Where they lie comes
// from the tables the windows are built from (shell/ShellLayouts.h,
// archive/PlantWindowLayout.h), so a hot spot moved in a window is checked
// where it now lies.
#include "archive/PlantWindowLayout.h"
#include "shell/ShellLayouts.h"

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
        {{W::frm_foglioprincipale, "Lbllabels(1)"}, "cap_nomevolgare"},
        {{W::frm_foglioprincipale, "Lbllabels(2)"}, "cap_nomelatino"},
        {{W::frm_foglioprincipale, "Lbllabels(3)"}, "cap_famiglia"},
        {{W::frm_foglioprincipale, "Lbllabels(4)"}, "cap_habitat"},
        {{W::frm_foglioprincipale, "Lbllabels(5)"}, "cap_sapore"},
        {{W::frm_foglioprincipale, "Lbllabels(6)"}, "cap_partiusate"},
        {{W::frm_foglioprincipale, "Lbllabels(8)"}, "cap_elprincipale"},
        {{W::frm_foglioprincipale, "Lbllabels(9)"}, "cap_elsecondari"},
        {{W::frm_foglioprincipale, "Lbllabels(7)"}, "tab_principiattivi"},
        {{W::frm_foglioprincipale, "Lbllabels(11)"}, "tab_indicazioni"},
        {{W::frm_foglioprincipale, "Lbllabels(12)"}, "tab_posologia"},
        {{W::frm_foglioprincipale, "Lbllabels(10)"}, "tab_proprieta"},
        {{W::frm_foglioprincipale, "Lbllabels(13)"}, "tab_tcm"},
        {{W::frm_foglioprincipale, "Lbllabels(14)"}, "btn_mostrafoto"},
        {{W::frm_foglioprincipale, "Label3(0)"}, "btn_legno"},
        {{W::frm_foglioprincipale, "Label3(1)"}, "btn_fuoco"},
        {{W::frm_foglioprincipale, "Label3(2)"}, "btn_terra"},
        {{W::frm_foglioprincipale, "Label3(3)"}, "btn_metallo"},
        {{W::frm_foglioprincipale, "Label3(4)"}, "btn_acqua"},
        {{W::frm_foglioprincipale, "Precedente(0)"}, "btn_precedente"},
        {{W::frm_foglioprincipale, "Precedente(1)"}, "btn_successivo"},
        {{W::frm_foglioprincipale, "Label4"}, "btn_ricerca"},
        {{W::frm_foglioprincipale, "Label7"}, "btn_uscita"},
        {{W::frm_foglioprincipale, "Label1"}, "logo_associazione"},
        {{W::frm_foglioprincipale, "Label8"}, "logo_virenta"},
        {{W::Frm_Main, "Label1(0)"}, "leaf_ringraziamenti"},
        {{W::Frm_Main, "Label1(1)"}, "leaf_consultazione"},
        {{W::Frm_Main, "Label1(2)"}, "leaf_bibliografia"},
        {{W::Frm_Main, "Label1(3)"}, "leaf_requisiti"},
        {{W::Frm_Main, "Label1(4)"}, "emblema"},
        {{W::Frm_Main, "Label2"}, "btn_uscita"},
        {{W::Frm_Main, "Label3"}, "logo_virenta"},
        {{W::Form2, "Label(0)"}, "voce_presentazione"},
        {{W::Form2, "Label(1)"}, "voce_curriculum"},
        {{W::Form2, "Label(2)"}, "voce_attivita"},
        {{W::Form2, "Label(3)"}, "voce_iscrizione"},
        {{W::Form2, "Label(4)"}, "btn_uscita"},
        {{W::Frm_Bibbliografia, "Label4"}, "cornice_copertina"},
        {{W::Frm_Bibbliografia, "Label3"}, "emblema"},
        {{W::Frm_Bibbliografia, "Label2"}, "logo_virenta"},
        {{W::Frm_Bibbliografia, "Label1"}, "btn_uscita"},
        {{W::VideaElementi, "Label1"}, "btn_uscita"},
        {{W::VideaElementi, "Label2"}, "logo_virenta"},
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
        {{W::frm_foglioprincipale, "txtfields(1)"}}, {{W::frm_foglioprincipale, "txtfields(2)"}},
        {{W::frm_foglioprincipale, "txtfields(3)"}}, {{W::frm_foglioprincipale, "txtfields(4)"}},
        {{W::frm_foglioprincipale, "txtfields(5)"}}, {{W::frm_foglioprincipale, "txtfields(6)"}},
        {{W::frm_foglioprincipale, "txtfields(8)"}}, {{W::frm_foglioprincipale, "txtfields(9)"}},
        {{W::frm_foglioprincipale, "Lbllabels(0)"}}, {{W::frm_foglioprincipale, "DBList1"}},
        {{W::frm_foglioprincipale, "txtfields(7)"}}, {{W::frm_foglioprincipale, "Command1"}},
        {{W::frm_foglioprincipale, "Label2"}},
        {{W::FrmPresentazione, "RichTextBox1"}}, {{W::FrmCurriculum, "RichTextBox1"}},
        {{W::FrmAttivita, "RichTextBox1"}}, {{W::FrmIscrizione, "RichTextBox1"}},
        {{W::FrmIscrizione, "Label1"}}, {{W::FrmIscrizione, "Label2"}},
        {{W::Frm_Bibbliografia, "RichTextBox1"}},
        {{W::VideaElementi, "RichTextBox1"}},
        {{W::FormSviluppo, "Label3"}, "Image1", "sviluppo.svg"},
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
