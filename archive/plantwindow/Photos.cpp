// The plant's photo inside the window and its page in the browser.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/ContentPaths.h"
#include "archive/PageOpener.h"
#include "archive/Widgets.h"
#include "platform/files/RegularFile.h"
#include "platform/jet/DataSource.h"
#include "platform/richtext/RichTextView.h"
#include "shell/kit/Widgets.h"

#include <QImage>
#include <QLabel>

namespace archive {

PlantWindow::PhotoOutcome PlantWindow::openPhoto(bool withPageButton)
{
    photoFile = fieldBoxes[Field::PhotoName]->text();
    const QString path = photoPath(m_contentDir, photoFile);
    if (fieldBoxes[Field::Id]->text().isEmpty())
        return PhotoOutcome::NotShown;
    if (path.isEmpty())
        return PhotoOutcome::NotShown;
    // The photo is read once, as a regular file only: a folder, a FIFO or
    // a device in its place is refused at once and said so.
    const files::FileRead file = files::readRegularFile(path, shell::kMaxPictureFileBytes);
    if (file.problem == files::FileProblem::Missing)
        return PhotoOutcome::NotShown;
    if (!file.ok()) {
        showMessage(files::describeProblem(file.problem, path, file.detail), QMessageBox::Information);
        return PhotoOutcome::NotShown;
    }
    // A damaged photo keeps the sheet as it is and says so.
    const QImage picture = shell::decodePicture(file.data);
    if (picture.isNull()) {
        showMessage(QStringLiteral("Attenzione la foto di questa pianta non \u00e8 leggibile"),
                    QMessageBox::Information);
        return PhotoOutcome::NotShown;
    }
    enterPhotoLayout();
    if (!photo->isHidden())
        return PhotoOutcome::AlreadyOn;
    photoFile = path;
    photo->showPicture(picture);
    applyView(withPageButton ? view::Change(view::PhotoShownOverPageButton) : view::Change(view::PhotoShown));
    const jet::Recordset &rs = plantSource->recordset();
    panelHeader->setText(rs.hasCurrentRow() ? rs.text(QStringLiteral("Nomelatino")) : QString());
    // What a screen reader says of the photo: whose it is.
    photo->setAccessibleDescription(panelHeader->text());
    return PhotoOutcome::Opened;
}

void PlantWindow::openPhotoFromList(bool withPageButton)
{
    if (openPhoto(withPageButton) == PhotoOutcome::AlreadyOn) {
        // The photo view was on: the same trigger closes it.
        photo->clearPicture();
        applyView(withPageButton ? view::Change(view::PhotoClosedToPageButton) : view::Change(view::PhotoClosed));
        panelHeader->setText(QStringLiteral("Elenco Piante"));
    }
    plantList->redraw();
}

void PlantWindow::openPage()
{
    // With no plant on the sheet (a search that found nothing, a step past
    // the ends) there is no page to open.
    if (fieldBoxes[Field::Id]->text().isEmpty())
        return;
    pageOpener->open(pagePath(m_contentDir, pageName));
}

} // namespace archive
