// A new archive put in place of the open one while the window is open: the
// association's update copied over Fogliopriprova.mdb, or renamed over it.
// The data source never mixes the two versions; the window looks at the
// file each time it is activated (the user coming back from the file
// manager or terminal that copied it), shows the new version with the same
// plant on the sheet when it is still there, and says so once.
#include "archive/plantwindow/PlantWindow.h"

#include "platform/jet/DataSource.h"

#include <QEvent>

#include <utility>

namespace archive {

void PlantWindow::watchForNewArchive()
{
    // The plant on the sheet is found again in the new version by its ID.
    plantSource->setRowKey(QStringLiteral("ID"));
    connect(plantSource, &jet::DataSource::updated, this, &PlantWindow::archiveUpdated);
    connect(plantSource, &jet::DataSource::updateFailed, this, &PlantWindow::archiveUnreadable);
}

bool PlantWindow::event(QEvent *e)
{
    // Every activation, also from another application: the file is looked
    // at before the activate step shows the sheet and the count.
    if (e->type() == QEvent::WindowActivate) {
        plantSource->checkForUpdate();
        if (!m_archiveNotice.isEmpty()) // met while the window was hidden
            QMetaObject::invokeMethod(this, &PlantWindow::showArchiveNotice, Qt::QueuedConnection);
    }
    return shell::PictureWindow::event(e);
}

void PlantWindow::archiveUpdated()
{
    // The boxes were filled from the new version as the cursor came back
    // to its plant; the sheet's own rules (the common name in capitals,
    // the header, the page) are applied again, and a count on show counts
    // the new result.
    const bool counting = countLineShown();
    showSheet();
    choosePage();
    if (counting)
        writeCountLine();
    tellOfArchive(QStringLiteral("L'archivio delle piante \u00e8 stato aggiornato: ora sono mostrate le piante "
                                 "della nuova versione."),
                  QMessageBox::Information);
}

void PlantWindow::archiveUnreadable(const QString &message)
{
    tellOfArchive(QStringLiteral("L'archivio delle piante \u00e8 stato modificato, ma la nuova versione non si "
                                 "pu\u00f2 leggere.\n")
                      + message,
                  QMessageBox::Warning);
}

void PlantWindow::tellOfArchive(const QString &text, QMessageBox::Icon icon)
{
    // Not from inside the data source's signal: the message box's own
    // event loop would run while the cursor is being set up.
    m_archiveNotice = text;
    m_archiveNoticeIcon = icon;
    QMetaObject::invokeMethod(this, &PlantWindow::showArchiveNotice, Qt::QueuedConnection);
}

void PlantWindow::showArchiveNotice()
{
    if (m_archiveNotice.isEmpty() || !isVisible())
        return; // said when the window is shown again
    showMessage(std::exchange(m_archiveNotice, QString()), m_archiveNoticeIcon);
}

} // namespace archive
