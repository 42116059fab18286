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

void PlantWindow::DBList1_DblClick()
{
    openPhotoFromList(true);
}

void PlantWindow::DBList1_KeyPress()
{
    openPhotoFromList(false);
}

PlantWindow::PhotoStep PlantWindow::openPhoto(bool withPageButton)
{
    Textole = txtfields[14]->text();
    const QString path = photoPath(m_contentDir, Textole.toString());
    if (txtfields[0]->text().isEmpty())
        return PhotoStep::NotShown;
    if (path.isEmpty())
        return PhotoStep::NotShown;
    // The photo is read once, as a regular file only: a folder, a FIFO or
    // a device in its place is refused at once and said so.
    const files::FileRead file = files::readRegularFile(path, shell::kMaxPictureFileBytes);
    if (file.problem == files::FileProblem::Missing)
        return PhotoStep::NotShown;
    if (!file.ok()) {
        showMessage(files::describeProblem(file.problem, path, file.detail), QMessageBox::Information);
        return PhotoStep::NotShown;
    }
    // A damaged photo keeps the sheet as it is and says so.
    const QImage photo = shell::decodePicture(file.data);
    if (photo.isNull()) {
        showMessage(QStringLiteral("Attenzione la foto di questa pianta non \u00e8 leggibile"),
                    QMessageBox::Information);
        return PhotoStep::NotShown;
    }
    ApriFoto();
    if (!Picture1->isHidden())
        return PhotoStep::AlreadyOn;
    Textole = path;
    Picture1->showPicture(photo);
    applyView(withPageButton ? view::Change(view::PhotoShownOverPageButton) : view::Change(view::PhotoShown));
    const jet::Recordset &rs = Data1->recordset();
    Lbllabels.header->setText(rs.hasCurrentRow() ? rs.text(QStringLiteral("Nomelatino")) : QString());
    // What a screen reader says of the photo: whose it is.
    Picture1->setAccessibleDescription(Lbllabels.header->text());
    return PhotoStep::Opened;
}

void PlantWindow::openPhotoFromList(bool withPageButton)
{
    if (openPhoto(withPageButton) == PhotoStep::AlreadyOn) {
        // The photo view was on: the same trigger closes it.
        Picture1->clearPicture();
        applyView(withPageButton ? view::Change(view::PhotoClosedToPageButton) : view::Change(view::PhotoClosed));
        Lbllabels.header->setText(QStringLiteral("Elenco Piante"));
    }
    DBList1->Refresh();
}

void PlantWindow::Command1_Click()
{
    // With no plant on the sheet (a search that found nothing, a step past
    // the ends) there is no page to open.
    if (txtfields[0]->text().isEmpty())
        return;
    File->Execute(pagePath(m_contentDir, NomePagina));
}

void PlantWindow::RichTextBox1_Click()
{
    RichTextBox1->hide();
}

} // namespace archive
