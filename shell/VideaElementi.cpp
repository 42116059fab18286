#include "shell/VideaElementi.h"

#include "content/pictures/Pictures.h"
#include "shell/DocumentView.h"
#include "shell/HotSpot.h"
#include "shell/ShellLayouts.h"
#include "shell/WindowRegistry.h"
#include "shell/Widgets.h"

namespace shell {

QString &PercorsoElemento()
{
    static QString path;
    return path;
}

VideaElementi::VideaElementi()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::videaElementi().picture)))
{
    setWindowTitle(QStringLiteral("Form1"));
    const layout::VideaElementi &design = layout::videaElementi();
    RichTextBox1 = makeDocumentView(this, design.RichTextBox1, QColor(224, 224, 224), true);

    Label1 = new HotSpot(this, QStringLiteral("Label1"), design.Label1);
    styleExitCaption(Label1, 24);
    Label2 = new HotSpot(this, QStringLiteral("Label2"), design.Label2);

    connect(Label1, &HotSpot::clicked, this, [] { Windows::instance().hide(Id); });
    connect(Label2, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::FormSviluppo); });
}

bool VideaElementi::closeRequested()
{
    Windows::instance().hide(Id);
    return false;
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
