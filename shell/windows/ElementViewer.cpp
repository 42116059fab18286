#include "shell/windows/ElementViewer.h"

#include "pictures/Pictures.h"
#include "shell/kit/DocumentView.h"
#include "shell/kit/HotSpot.h"
#include "shell/windows/ShellLayouts.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/Widgets.h"

namespace shell {

QString &PercorsoElemento()
{
    static QString path;
    return path;
}

ElementViewer::ElementViewer()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::elementViewer().picture)))
{
    setWindowTitle(QStringLiteral("Form1"));
    const layout::ElementViewer &design = layout::elementViewer();
    RichTextBox1 = makeDocumentView(this, design.RichTextBox1, QColor(224, 224, 224), true);

    Label1 = new HotSpot(this, QStringLiteral("Label1"), design.Label1);
    styleExitCaption(Label1, 24);
    Label2 = new HotSpot(this, QStringLiteral("Label2"), design.Label2);

    connect(Label1, &HotSpot::clicked, this, [] { Windows::instance().hide(Id); });
    connect(Label2, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::CreditsWindow); });
}

bool ElementViewer::closeRequested()
{
    Windows::instance().hide(Id);
    return false;
}

void ElementViewer::Form_Load()
{
    loadDocument();
}

void ElementViewer::Form_Activate()
{
    loadDocument();
}

void ElementViewer::loadDocument()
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
