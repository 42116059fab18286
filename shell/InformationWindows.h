#pragma once
// The association's four chained information windows and the bibliography.
// Each shows a document stored with the program.
#include "shell/DocumentView.h"
#include "shell/PictureWindow.h"

namespace shell {

class HotSpot;
class PictureBox;

// One window of the chain: a click on its surface shows the next window
// and closes this one.
class InformationWindow : public PictureWindow {
    Q_OBJECT
public:
    InformationWindow(const QString &name, const QString &caption, const QRect &viewRect,
                      bool scrollBar, const QString &document, const QString &next);
    void Form_Click() override;

    DocumentView *RichTextBox1;

private:
    QString m_next;
};

class FrmPresentazione : public InformationWindow {
    Q_OBJECT
public:
    FrmPresentazione();
};

class FrmCurriculum : public InformationWindow {
    Q_OBJECT
public:
    FrmCurriculum();
};

class FrmAttivita : public InformationWindow {
    Q_OBJECT
public:
    FrmAttivita();
};

class FrmIscrizione : public InformationWindow {
    Q_OBJECT
public:
    FrmIscrizione();

    HotSpot *Label1; // the web address
    HotSpot *Label2; // a new e-mail

private:
    QString m_web;
    QString m_mailTo;
};

class Frm_Bibbliografia : public PictureWindow {
    Q_OBJECT
public:
    Frm_Bibbliografia();

    DocumentView *RichTextBox1;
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
void loadStoredDocument(DocumentView *view, const QString &resource);

} // namespace shell
