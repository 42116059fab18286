/*
 * Builds the element viewer from its layout table and fills its document view from the
 * program-wide path in shownElementDocument(). The path is read again on load() and on every
 * activated(), so a path written while the window was away shows the next time it is activated.
 */
#include "shell/windows/ElementViewer.h"

#include "pictures/Pictures.h"
#include "shell/kit/DocumentView.h"
#include "shell/kit/HotSpot.h"
#include "shell/windows/ShellLayouts.h"
#include "shell/kit/WindowRegistry.h"
#include "shell/kit/Widgets.h"

namespace shell {

QString &shownElementDocument()
{
    // Starts empty; while it is empty the viewer shows a fixed notice instead of loading a file.
    static QString path;
    return path;
}

ElementViewer::ElementViewer()
    : PictureWindow(Id, pictures::path(QString::fromLatin1(layout::elementViewer().picture)))
{
    setWindowTitle(QStringLiteral("Form1"));
    const layout::ElementViewer &design = layout::elementViewer();
    document = makeDocumentView(this, design.document, QColor(224, 224, 224), true);

    exitButton = new HotSpot(this, QStringLiteral("Label1"), design.exitButton);
    styleExitCaption(exitButton, 24);
    creditsLogo = new HotSpot(this, QStringLiteral("Label2"), design.creditsLogo);

    connect(exitButton, &HotSpot::clicked, this, [] { Windows::instance().hide(Id); });
    connect(creditsLogo, &HotSpot::clicked, this, [] { Windows::instance().show(WindowId::CreditsWindow); });
}

bool ElementViewer::closeRequested()
{
    Windows::instance().hide(Id);
    // False here goes with only hiding the window, the same way its exit button does.
    return false;
}

void ElementViewer::load()
{
    loadDocument();
}

void ElementViewer::activated()
{
    loadDocument();
}

void ElementViewer::loadDocument()
{
    const QString path = shownElementDocument();
    if (path.isEmpty()) {
        document->setPlainText(QStringLiteral("Nessun documento da mostrare."));
        return;
    }
    // The view explains a missing or unreadable document itself.
    document->LoadFile(path);
}

} // namespace shell
