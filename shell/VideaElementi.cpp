#include "shell/VideaElementi.h"

#include "shell/DocumentView.h"
#include "shell/HotSpot.h"
#include "shell/WindowRegistry.h"
#include "shell/Widgets.h"

namespace shell {

QString &PercorsoElemento()
{
    static QString path;
    return path;
}

VideaElementi::VideaElementi()
    : PictureWindow(Id, QStringLiteral(":/pictures/VideaElementi.svg"))
{
    setWindowTitle(QStringLiteral("Form1"));
    RichTextBox1 = makeDocumentView(this, {88, 96, 617, 417}, QColor(224, 224, 224), true);

    Label1 = new HotSpot(this, {8, 528, 81, 57}, QStringLiteral("Uscita"));
    Label1->setObjectName(QStringLiteral("Label1"));
    styleExitCaption(Label1, 24);
    Label2 = new HotSpot(this, {440, 8, 321, 121}, QStringLiteral("Autori del programma"));
    Label2->setObjectName(QStringLiteral("Label2"));

    connect(Label1, &HotSpot::clicked, this, [] { Windows::instance().hide(Id); });
    connect(Label2, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::FormSviluppo); });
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
    const QString path = PercorsoElemento();
    if (path.isEmpty()) {
        RichTextBox1->setPlainText(QStringLiteral("Nessun documento da mostrare."));
        return;
    }
    // The view explains a missing or unreadable document itself.
    RichTextBox1->LoadFile(path);
}

} // namespace shell
