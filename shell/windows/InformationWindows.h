#pragma once
// The association's four chained information windows and the bibliography.
// Each shows a document stored with the program.
#include "shell/kit/PictureWindow.h"

namespace richtext {
class RichTextView;
}

namespace shell {

namespace layout {
struct InformationWindow;
}
class HotSpot;
class PictureBox;

// One window of the chain: a click on its surface shows the next window
// and closes this one.
class InformationWindow : public PictureWindow {
    Q_OBJECT
public:
    InformationWindow(WindowId id, const QString &caption, const layout::InformationWindow &design,
                      bool scrollBar, const QString &document, WindowId next);
    void Form_Click() override;

    richtext::RichTextView *RichTextBox1;

protected:
    // The chain has no exit of its own; closing one of its windows leaves
    // the chain the way its last window does, for the association's menu.
    bool closeRequested() override;

private:
    WindowId m_next;
};

class PresentationWindow : public InformationWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::PresentationWindow;
    PresentationWindow();
};

class CurriculumWindow : public InformationWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::CurriculumWindow;
    CurriculumWindow();
};

class ActivitiesWindow : public InformationWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::ActivitiesWindow;
    ActivitiesWindow();
};

class MembershipWindow : public InformationWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::MembershipWindow;
    MembershipWindow();

    HotSpot *Label1; // the web address
    HotSpot *Label2; // a new e-mail

private:
    QString m_web;
    QString m_mailTo;
};

class BibliographyWindow : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::BibliographyWindow;
    BibliographyWindow();

    richtext::RichTextView *RichTextBox1;
    PictureBox *Image1;   // the cover's thumbnail
    PictureBox *Picture2; // the cover at full size, hidden at first
    HotSpot *Label1;      // exit
    HotSpot *Label2;      // program logo
    HotSpot *Label3;      // the association's emblem
    HotSpot *Label4;      // over the thumbnail

private:
    void Label4_Click();
};

// Fills a view with a stored document, or says that it is not available.
void loadStoredDocument(richtext::RichTextView *view, const QString &resource);

} // namespace shell
