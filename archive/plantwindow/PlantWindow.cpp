// The plant window: construction, data binding, life cycle and the three
// hot spots that lead to other windows.
#include "archive/plantwindow/PlantWindow.h"

#include "archive/ContentPaths.h"
#include "archive/PageOpener.h"
#include "archive/SearchQuery.h"
#include "archive/Widgets.h"
#include "archive/plantwindow/PlantWindowLayout.h"
#include "content/pictures/Pictures.h"
#include "platform/config/Settings.h"
#include "platform/jet/DataSource.h"
#include "platform/richtext/RichTextView.h"
#include "shell/kit/HotSpot.h"
#include "shell/kit/Services.h"
#include "shell/kit/Widgets.h"
#include "shell/kit/WindowRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include <utility>

namespace archive {

// The window is built over its design picture. m_contentDir is read from the settings once, here,
// and every database, photo, page and element path is built from it.
PlantWindow::PlantWindow(QWidget *parent)
    : shell::PictureWindow(Id, pictures::path(QString::fromLatin1(plantWindowLayout().picture)), false, parent)
    , m_contentDir(config::Settings::contentDirectory())
{
    setWindowTitle(QStringLiteral("Elenco Piante "));
    setMouseTracking(true);
    // It takes the place of the centred main menu.
    centerOnScreen();

    // The data source has to exist before the builders run, because bindFieldBoxes and
    // connectHandlers connect to it.
    plantSource = new jet::DataSource(this);
    plantSource->setObjectName(QStringLiteral("Data1"));

    // Each builder creates its own controls. Stacking order, tab order, binding and the
    // connections come after all of them, since they reach into controls made by several builders.
    buildSheet();
    buildCentralPanel();
    buildSearchPanel();
    buildElementPanels();
    buildHotSpots();
    buildPhotoAndPage();
    setStackingOrder();
    setTabOrder();
    bindFieldBoxes();
    connectHandlers();
    buildPrinting();
    buildCopying();
    watchForNewArchive();

    // The hosted control: its library is loaded with the window.
    pageOpener = std::make_unique<PageOpener>();
}

PlantWindow::~PlantWindow() = default;

void PlantWindow::bindFieldBoxes()
{
    // The list shows one line per plant, taken from the Nomelatino column of the data source.
    plantList->bind(plantSource, QStringLiteral("Nomelatino"));
    // A long text the file cannot give (its page damaged) comes back empty
    // from the cursor: the window says so in one message rather than
    // showing the plant short.
    connect(plantSource, &jet::DataSource::failed, this, [this](const QString &message) { m_readFailure = message; });
    // Bound boxes show the current row's field whenever the cursor moves,
    // empty text when it stands on no row.
    auto fill = [this] {
        // Every box is filled from its own data field. When the cursor stands on no row, such as
        // an empty result, every box is cleared instead of being left with the previous plant.
        const jet::Recordset &rs = plantSource->recordset();
        const bool onRow = rs.hasCurrentRow();
        for (FieldBox *box : fieldBoxes)
            box->setText(onRow ? rs.text(box->dataField()) : QString());
    };
    // The failure is cleared before the boxes are read, so only a read failure from this move is
    // reported. The report comes after fill, because fill's reads are what set it.
    connect(plantSource, &jet::DataSource::moved, this, [this, fill] {
        m_readFailure.clear();
        fill();
        reportReadFailure();
    });
    // The list highlights the plant on the sheet, whatever moved the cursor.
    connect(plantSource, &jet::DataSource::moved, this, &PlantWindow::highlightSheetPlant);
    // A refresh also changes the list's rows, so the list is redrawn as well as the sheet.
    connect(plantSource, &jet::DataSource::refreshed, this, [this, fill] {
        m_readFailure.clear();
        fill();
        plantList->redraw();
        reportReadFailure();
    });
}

void PlantWindow::reportReadFailure()
{
    // std::exchange empties the stored message as it hands it over, so each failure is shown only
    // once.
    if (!m_readFailure.isEmpty())
        showMessage(std::exchange(m_readFailure, QString()), QMessageBox::Warning);
}

void PlantWindow::connectHandlers()
{
    for (FieldBox *box : fieldBoxes) {
        connect(box, &FieldBox::clicked, this, &PlantWindow::sheetBoxClicked);
        connect(box, &FieldBox::mouseMoved, this, &PlantWindow::unrollField);
        connect(box, &FieldBox::keyDown, this, &PlantWindow::keyDownInSheet);
        connect(box, &FieldBox::keyTyped, this, &PlantWindow::keyTypedInSheet);
    }
    // Index 0 is skipped because Field::Id has no caption hot spot.
    for (int i = 1; i < kFieldCount; ++i) {
        const Field field = Field(i);
        connect(fieldCaptions[field], &shell::HotSpot::clicked, this, [this, field] { captionClicked(field); });
        fieldCaptions[field]->installEventFilter(this); // pointer moves
    }
    connect(plantList, &PlantList::clicked, this, &PlantWindow::showChosenPlant);
    // A double click opens the photo view with the page button over it, and a key press opens it
    // without.
    connect(plantList, &PlantList::doubleClicked, this, [this] { openPhotoFromList(true); });
    connect(plantList, &PlantList::keyPressed, this, [this] { openPhotoFromList(false); });

    connect(previousButton, &shell::HotSpot::clicked, this, &PlantWindow::showPreviousPlant);
    connect(nextButton, &shell::HotSpot::clicked, this, &PlantWindow::showNextPlant);
    // Button i opens element document i, in the order of elementButtons.
    for (int i = 0; i < 5; ++i)
        connect(elementButtons[i], &shell::HotSpot::clicked, this, [this, i] { openElementDocument(i); });
    connect(searchPanelButton, &shell::HotSpot::clicked, this, &PlantWindow::openSearchPanel);
    connect(exitButton, &shell::HotSpot::clicked, this, &PlantWindow::leave);
    connect(associationLogo, &shell::HotSpot::clicked, this, &PlantWindow::toggleAssociationMenu);
    connect(creditsLogo, &shell::HotSpot::clicked, this, &PlantWindow::showCredits);

    connect(runSearchButton, &QPushButton::clicked, this, &PlantWindow::runSearch);
    connect(closeSearchButton, &QPushButton::clicked, this, &PlantWindow::closeSearchPanel);
    connect(resetSearchButton, &QPushButton::clicked, this, &PlantWindow::resetSearch);
    // Choosing an option only redraws the list.
    for (QRadioButton *option : fieldOptions)
        connect(option, &QRadioButton::clicked, plantList, &PlantList::redraw);
    // toggled fires for the option that is switched off as well as for the one switched on. Only
    // the one switched on prepares its field.
    for (int option = ByLatinName; option <= ByActivePrinciples; ++option)
        connect(fieldOptions[option], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                prepareChosenField();
        });
    // The options are re-enabled both when the first word changes and when the user clicks into
    // its box (see eventFilter).
    connect(searchWords[0], &QLineEdit::textChanged, this, &PlantWindow::enableFieldOptions);
    searchWords[0]->installEventFilter(this); // clicks into the first word box

    connect(pageButton, &shell::PictureBox::clicked, this, &PlantWindow::openPage);
    connect(photo, &shell::PictureBox::clicked, this, &PlantWindow::closePhoto);
    connect(photo, &shell::PictureBox::keyPressed, this, &PlantWindow::closePhoto);
    // The filter goes on the viewport because that is the widget that receives the box's mouse
    // events.
    unrollingBox->viewport()->installEventFilter(this); // a click hides it

    // Passive controls: a click on them is not a click on the window.
    auto *sink = new ClickSink(this);
    for (QWidget *w : std::initializer_list<QWidget *>{panelHeader, pageCaption, searchInstruction, searchPanel,
                                                        noPhotoNotice})
        w->installEventFilter(sink);
}

bool PlantWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A move over an enabled caption lights it and is consumed, so it does not reach the window's
    // own handling. A disabled caption falls through as if it were surface.
    if (event->type() == QEvent::MouseMove) {
        for (int i = 1; i < kFieldCount; ++i) {
            const Field field = Field(i);
            if (watched == fieldCaptions[field] && fieldCaptions[field]->isEnabled()) {
                highlightCaption(field);
                event->accept();
                return true;
            }
        }
    }
    // Releases are watched but never consumed. They always go on to the base filter.
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (watched == searchWords[0] && mouse->button() == Qt::LeftButton)
            enableFieldOptions();
        if (watched == unrollingBox->viewport() && mouse->button() == Qt::LeftButton)
            unrollingBox->hide();
    }
    return shell::PictureWindow::eventFilter(watched, event);
}

void PlantWindow::mouseMoveEvent(QMouseEvent *e)
{
    // The base handler runs first. Only after it does the pointer reset the captions and hide the
    // unrolling box.
    shell::PictureWindow::mouseMoveEvent(e);
    // Only the bare surface counts, or a control that is switched off.
    QWidget *under = childAt(e->position().toPoint());
    // childAt returns null over the bare picture. In that case, as over a disabled control, the
    // caption highlights and the unrolling box are taken away.
    if (!under || !under->isEnabled())
        pointerOnSurface();
}

void PlantWindow::showMessage(const QString &text, QMessageBox::Icon icon)
{
    shell::showMessage(this, text, icon);
}

void PlantWindow::hideStartupWindow()
{
    shell::Windows &windows = shell::Windows::instance();
    // The splash is hidden only if it was created and is still visible, so calling this again does
    // nothing.
    if (QWidget *splash = windows.get(shell::WindowId::Splash); splash && splash->isVisible())
        windows.hide(shell::WindowId::Splash);
}

// ---- the window's life ---------------------------------------------------

void PlantWindow::load()
{
    // The database name, connection string and record source must all be set before open().
    plantSource->DatabaseName = databasePath(m_contentDir);
    plantSource->Connect = QStringLiteral(";PWD=") + config::Settings::load().databasePassword;
    plantSource->RecordSource = QString::fromLatin1(kQueryAllAtLoad);
    // The data source opens by itself once the settings are in place.
    if (!plantSource->open()) {
        // If opening fails, the list is redrawn so that it shows no stale rows, and the source's
        // own error is shown as a warning.
        plantList->redraw();
        showMessage(plantSource->lastError(), QMessageBox::Warning);
    }
}

void PlantWindow::activated()
{
    showSheet();
    showCount();
    choosePage();
    fieldBoxes[Field::Habitat]->show();
    const jet::Recordset &rs = plantSource->recordset();
    // The common name is re-set in upper case over the bound text, but only when a row is current.
    if (rs.hasCurrentRow())
        fieldBoxes[Field::CommonName]->setText(rs.text(QStringLiteral("Nomevolgare")).toUpper());
}

void PlantWindow::unloaded()
{
    // Override cursors stack, and each restore removes one. Looping until none is left clears any
    // busy cursor that was left set.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void PlantWindow::leave()
{
    // Hidden, not closed; the main menu comes back.
    hide();
    shell::Windows::instance().show(shell::WindowId::MainMenu);
}

bool PlantWindow::closeRequested()
{
    // Refusing the close keeps the window alive. It is hidden instead, as with the exit button.
    leave();
    return false;
}

void PlantWindow::toggleAssociationMenu()
{
    shell::Windows &windows = shell::Windows::instance();
    // If the association menu is already visible, a click hides it and the plant window stays.
    // Otherwise the plant window is closed before the menu is shown.
    if (QWidget *menu = windows.get(shell::WindowId::AssociationMenu); menu && menu->isVisible()) {
        windows.hide(shell::WindowId::AssociationMenu);
        return;
    }
    windows.close(Id);
    windows.show(shell::WindowId::AssociationMenu);
}

void PlantWindow::showCredits()
{
    shell::Windows::instance().show(shell::WindowId::CreditsWindow);
}

} // namespace archive
