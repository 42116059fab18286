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
                      bool scrollBar, const QString &storedDocument, WindowId next);
    void surfaceClicked() override;

    richtext::RichTextView *document;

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

    HotSpot *webLink;
    HotSpot *mailLink; // a new e-mail

private:
    QString m_web;
    QString m_mailTo;
};

class BibliographyWindow : public PictureWindow {
    Q_OBJECT
public:
    static constexpr WindowId Id = WindowId::BibliographyWindow;
    BibliographyWindow();

    richtext::RichTextView *document;
    PictureBox *coverThumbnail;
    PictureBox *cover; // the cover at full size, hidden at first
    HotSpot *exitButton;
    HotSpot *creditsLogo; // the program's logo
    HotSpot *associationEmblem;
    HotSpot *coverButton; // over the thumbnail

private:
    // Shows the cover over the whole window, or hides it again.
    void toggleCover();
};

// Fills a view with a stored document, or says that it is not available.
void loadStoredDocument(richtext::RichTextView *view, const QString &resource);

} // namespace shell
