#include "shell/VideaElementi.h"

#include "shell/HotSpot.h"
#include "shell/WindowRegistry.h"
#include "shell/Widgets.h"

namespace shell {

VideaElementi::VideaElementi()
    : PictureWindow(QStringLiteral("VideaElementi"), QStringLiteral(":/pictures/VideaElementi.svg"))
{
    setWindowTitle(QStringLiteral("Form1"));
    RichTextBox1 = new DocumentView(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setGeometry(88, 96, 617, 417);
    prepareDocumentView(RichTextBox1, QColor(224, 224, 224), true);

    Label1 = new HotSpot(this, {8, 528, 81, 57}, QStringLiteral("Uscita"));
    Label1->setObjectName(QStringLiteral("Label1"));
    styleExitCaption(Label1, 24);
    Label2 = new HotSpot(this, {440, 8, 321, 121}, QStringLiteral("Autori del programma"));
    Label2->setObjectName(QStringLiteral("Label2"));

    connect(Label1, &HotSpot::clicked, this, [] { Windows::instance().hide(QStringLiteral("VideaElementi")); });
    connect(Label2, &HotSpot::clicked, this, [] { Windows::instance().show(QStringLiteral("FormSviluppo")); });
}

void VideaElementi::Form_Load()
{
    loadDocument();
}

void VideaElementi::Form_Activate()
{
    loadDocument();
}

void VideaElementi::loadDocument()
{
    ++m_loads;
    const QString path = PercorsoElemento();
    if (path.isEmpty()) {
        RichTextBox1->setPlainText(QStringLiteral("Nessun documento da mostrare."));
        return;
    }
    // The view explains a missing or unreadable document itself.
    RichTextBox1->LoadFile(path);
}

} // namespace shell
